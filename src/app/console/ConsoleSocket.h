// The console of a game in a window, on a side channel: a Unix socket at a
// path inside a folder only this user may enter (never a network port). A
// client writes console lines; each runs between two of the window's frames
// through the same commands the headless console takes, and is answered on
// the same connection: every line the console prints as "= LINE", every
// line of a failure as "! LINE", then "ok" or "failed" on a line of its own.
// Because the window runs the game's frames itself, "frames N" and
// "seconds S" wait for N of its frames (or S seconds of its unscaled time)
// before answering instead of running frames of their own, and "quit"
// closes the game. One client at a time; the next waits until it leaves.
// Depends on GameSession, the Console and POSIX sockets only.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "app/console/Console.h"

namespace app {

class GameSession;

class ConsoleSocket {
 public:
  // Longest line a client may send; a longer one is refused and the client let go.
  static constexpr size_t kMaxLine = 64 * 1024;

  // Listens at `path`; nullptr with the reason when the folder is not the
  // user's own, the path is taken, or the socket cannot be made. A socket
  // left at the path by a game that is gone is replaced.
  static std::unique_ptr<ConsoleSocket> open(GameSession& session, const std::string& path, std::string& error);
  ~ConsoleSocket();
  ConsoleSocket(const ConsoleSocket&) = delete;
  ConsoleSocket& operator=(const ConsoleSocket&) = delete;

  // Called once between two frames: takes a waiting client, answers a wait
  // that is over, runs the lines that have come in.
  void betweenFrames();
  const std::string& path() const { return path_; }

 private:
  ConsoleSocket(GameSession& session, std::string path, int listener, unsigned long inode);
  void accept();
  void readClient();
  void runLines();
  void runLine(const std::string& line);
  // A "frames" or "seconds" line: starts its wait (or answers its mistake); false for any other line.
  bool startWait(const std::string& line);
  bool waitIsOver() const;
  void answer(bool ok);
  void flush();
  void dropClient();

  GameSession& session_;
  std::string path_;
  int listener_ = -1;
  unsigned long inode_ = 0;  // the socket file this game made, removed at the end only if still there
  int client_ = -1;
  std::string input_;
  std::string output_;
  std::ostringstream printed_;
  std::ostringstream failed_;
  std::unique_ptr<Console> console_;
  int lineNumber_ = 0;
  bool waiting_ = false;  // a "frames" or "seconds" line is not answered yet
  long long framesLeft_ = 0;
  double waitUntil_ = -1;  // the engine's unscaled time a "seconds" wait ends at
};

}  // namespace app
