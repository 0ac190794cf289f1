// Where the player's files live: the profile file chosen by option,
// environment or the desktop's data folder, and the folder beside it for
// other local records. Depends on the standard library only.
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

  // The folder holding the profile ("." for a bare file name).
  static std::string dataFolderOf(const std::string& profilePath);

 private:
  static std::string homeFolder(const Environment& env);
};

}  // namespace app
