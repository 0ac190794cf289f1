// Finds a settings file of the player's (window.json) in the settings folder
// (DataPaths::settingsFolder), and moves it there from where earlier games
// kept it, beside the default profile, the first time it is looked for.
// Depends on DataPaths and the standard library only.
#pragma once

#include <string>

#include "app/DataPaths.h"

namespace app {

class SettingsFolder {
 public:
  // The path of the settings file `name`. When it is not in the settings
  // folder yet but is in the former place, it is moved first and `notice`
  // says so; when it cannot be moved, the former path is returned, so the
  // player's settings still count, and `notice` says why.
  static std::string fileFor(const std::string& name, const std::string& profileOption, std::string& notice);
  static std::string fileFor(const std::string& name, const std::string& profileOption,
                             const DataPaths::Environment& env, std::string& notice);
};

}  // namespace app
