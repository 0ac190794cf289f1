// Folds a profile's write-ahead log back into the main file on a thread of
// its own, so the flush to the disk that this needs never stalls a frame.
// The game thread only asks; the checkpoint runs on a separate SQLite
// connection and never waits for the game's writes. Depends on SQLite and the
// standard library only.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::string path) : path_(std::move(path)) {}
  ~WalCheckpointer();  // finishes a running checkpoint, then stops
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Asks for a checkpoint soon; returns at once. Starts the thread on first use.
  void request();
  // Checkpoints finished so far (tests).
  int completed() const;

 private:
  void run();
  static void checkpoint(sqlite3*& db, const std::string& path);

  std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  int completed_ = 0;
  std::thread thread_;
};

}  // namespace platform
