/*
 * Looks up a page address by key for the OS to open, and asks the OS about installed apps; empty
 * text ends either call with false before the OS is reached.
 */
#include "ads/StoreLinks.h"

#include "platform/services/Config.h"
#include "platform/services/OsServices.h"

namespace game {

bool StoreLinks::open(const platform::Config& config, platform::OsServices& os, std::string_view configKey) {
  const std::string url = config.text(configKey);
  if (url.empty()) return false;
  return os.openUrl(url);
}

bool StoreLinks::isInstalled(platform::OsServices& os, const std::string& bundleId) {
  if (bundleId.empty()) return false;
  return os.isAppInstalled(bundleId);
}

}  // namespace game
