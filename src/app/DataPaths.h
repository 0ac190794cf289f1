// Where the game's files live: the scenes it reads (chosen by option or
// environment, else found beside the executable), the profile file chosen
// by option, environment or the desktop's data folder, and the folder
// beside it for other local records. Depends on the standard library only.
#pragma once

#include <functional>
#include <string>

namespace app {

class DataPaths {
 public:
  // Looks up an environment variable; nullptr when unset.
  using Environment = std::function<const char*(const char*)>;

  // The --profile option when given, else SNIPER_PROFILE, else
  // $XDG_DATA_HOME/sniper/profile.db, else ~/.local/share/sniper/profile.db.
  static std::string profilePath(const std::string& option);
  static std::string profilePath(const std::string& option, const Environment& env);

  // The scenes folder: the --data option when given, else SNIPER_DATA, else
  // <executable's folder>/../share/sniper/scenes (an installed game), else,
  // for programs run from the build folder itself (the game, the tests,
  // the benchmarks), the scenes of the sources it was built from. An
  // installed game never looks into the sources. When nothing is found, the
  // installed place, so the message names where the scenes were expected.
  static std::string scenesFolder(const std::string& option);
  static std::string scenesFolder(const std::string& option, const Environment& env, const std::string& executable);

  // The folder holding the profile ("." for a bare file name).
  static std::string dataFolderOf(const std::string& profilePath);

 private:
  static std::string homeFolder(const Environment& env);
};

}  // namespace app
