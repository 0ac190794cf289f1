// Store pages and the installed-app check, by the names of the build
// configuration (scenes/config.json): "store.game", "apps.belmire.store" and
// so on. A page missing from the configuration opens nothing. Depends on the
// configuration and OS service interfaces only.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Config;
class OsServices;
}  // namespace platform

namespace game {

class StoreLinks {
 public:
  // Opens the page configured under the dotted key; false when there is
  // none or the OS refused it.
  static bool open(const platform::Config& config, platform::OsServices& os, std::string_view configKey);
  // The store page of a sibling app ("quorvath", "belmire", ...).
  static std::string appPageKey(std::string_view app) { return "apps." + std::string(app) + ".store"; }
  static std::string appIdKey(std::string_view app) { return "apps." + std::string(app) + ".appId"; }
  // Whether the app with that package identifier can be launched; any
  // failure, and an empty identifier, count as not installed.
  static bool isInstalled(platform::OsServices& os, const std::string& bundleId);
};

}  // namespace game
