// Where the game's files live: the scenes it reads (chosen by option or
// environment, else found beside the executable), the profile file chosen
// by option, environment or the desktop's data folder, the folder beside it
// for other local records, and the folder of the player's settings (the
// desktop's configuration folder). Depends on the standard library only.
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
  // <executable's folder>/../share/games/sniper/scenes (an installed
  // game: /usr/games/sniper reads /usr/share/games/sniper/scenes), else,
  // for programs run from the build folder itself (the game, the tests,
  // the benchmarks), the scenes of the sources it was built from. An
  // installed game never looks into the sources. When nothing is found, the
  // installed place, so the message names where the scenes were expected.
  static std::string scenesFolder(const std::string& option);
  static std::string scenesFolder(const std::string& option, const Environment& env, const std::string& executable);

  // The folder holding the profile ("." for a bare file name).
  static std::string dataFolderOf(const std::string& profilePath);

  // The folder of the player's settings (window.json): beside the profile
  // when the profile was chosen (--profile, SNIPER_PROFILE), so a chosen
  // profile keeps its own; else $XDG_CONFIG_HOME/sniper, else
  // ~/.config/sniper.
  static std::string settingsFolder(const std::string& profileOption, const Environment& env);
  // Where settings were kept before they had a folder of their own: the
  // default profile's folder. Empty when the profile was chosen, as its
  // settings never moved.
  static std::string formerSettingsFolder(const std::string& profileOption, const Environment& env);

 private:
  static std::string homeFolder(const Environment& env);
};

}  // namespace app
