// One running headless game: the engine on the data folder, the local
// services attached to it, and the first scene of the build loaded. The
// console, `sniper play` and tests start the game through this.
// Depends on the engine core and LocalServices only.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/LocalServices.h"
#include "platform/Engine.h"

namespace app {

struct SessionOptions {
  std::string dataDir;      // empty: $SNIPER_DATA, else the scenes beside the executable
  std::string profilePath;  // empty: a profile in memory only
  bool launchApps = false;
  bool loadFirstScene = true;
  std::ostream* messages = nullptr;  // where save problems are told; empty: stderr
  // The host's opener and profile mirror (HostHooks); empty on a desktop.
  std::function<bool(const std::string& url)> openUrl;
  platform::ProfileMirror* profileMirror = nullptr;
};

class GameSession {
 public:
  // Throws platform::LoadError (scene list, configuration or first scene
  // broken) or std::runtime_error (no profile can be kept); the messages
  // name the file.
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  platform::Engine& engine() { return *engine_; }
  LocalServices& services() { return *services_; }
  const std::string& dataDir() const { return dataDir_; }
  // What the player should be told at start-up: a profile moved aside, a
  // broken clip table, a stored moment past the clock's range. Nothing here stops the game.
  const std::vector<std::string>& notices() const { return notices_; }

  // Stores what is still pending before the game ends; false, after saying
  // so on err, when progress stays unsaved (the disk is full).
  bool saveBeforeExit(std::ostream& err);

  // The data folder for a --data option: the option, else $SNIPER_DATA, else
  // the scenes installed beside the executable (DataPaths::scenesFolder).
  static std::string dataDirFor(const std::string& option);

 private:
  std::string dataDir_;
  std::vector<std::string> notices_;
  // Declared before the engine: components still reach the services while
  // the engine tears its scene down.
  std::unique_ptr<LocalServices> services_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace app
