// One of each outside service this build runs with, all local: the profile
// (a file, or memory only, with the host's mirror of it when there is one),
// the clock, the random numbers, analytics written next to the profile,
// recorded adverts, desktop OS links (never launching anything unless asked,
// or handed to the host's opener), the web client, the debug log, the build
// configuration and the audio. attach() hands them to an engine, with the
// physics world; the services must outlive it. Depends on the platform
// services, the physics world factory, SaveWatch and SaveBanner only.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/SaveBanner.h"
#include "app/SaveWatch.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Random.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/DesktopOs.h"
#include "platform/services/LocalAdverts.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalWebClient.h"
#include "platform/store/ProfileMirror.h"
#include "platform/store/ProfileStore.h"

namespace platform {
class Engine;
}

namespace app {

struct LocalServicesOptions {
  std::string profilePath;  // empty: a profile in memory only, and no analytics file
  std::string configPath;   // empty or missing file: an empty configuration
  bool launchApps = false;  // let the OS service start the desktop's opener
  // The host's own opener: accepted addresses go there (launching on).
  std::function<bool(const std::string& url)> openUrl;
  // Told after each commit; the host's, outliving the services.
  platform::ProfileMirror* profileMirror = nullptr;
};

class LocalServices {
 public:
  // Throws platform::LoadError for a broken configuration file and
  // std::runtime_error when no profile can be kept at the path.
  explicit LocalServices(const LocalServicesOptions& options = {});
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  // Fills engine.services(), commits the profile at the end of every frame
  // (then the mirror's turn; telling saveWatch() how it went, and the player
  // through SaveBanner while progress is unsaved) and gives every scene a
  // Bullet physics world.
  void attach(platform::Engine& engine);

  platform::ProfileStore& profile() { return *profile_; }
  platform::Clock& clock() { return clock_; }
  platform::Random& random() { return random_; }
  platform::LocalAnalytics& analytics() { return *analytics_; }
  platform::LocalAdverts& adverts() { return adverts_; }
  platform::DesktopOs& os() { return *os_; }
  platform::LocalWebClient& web() { return web_; }
  platform::DebugLog& log() { return log_; }
  platform::Config& config() { return config_; }
  platform::AudioSystem& audio() { return audio_; }
  SaveWatch& saveWatch() { return saveWatch_; }

  // Where analytics go: "analytics.jsonl" beside the profile file.
  static std::string analyticsPathFor(const std::string& profilePath);

 private:
  static platform::Config readConfig(const std::string& path);

  platform::Config config_;
  platform::Clock clock_;
  platform::Random random_;
  platform::DebugLog log_;
  platform::AudioSystem audio_;
  platform::LocalAdverts adverts_;
  platform::LocalWebClient web_;
  std::unique_ptr<platform::DesktopOs> os_;
  std::unique_ptr<platform::LocalAnalytics> analytics_;
  std::unique_ptr<platform::ProfileStore> profile_;
  platform::ProfileMirror* mirror_ = nullptr;
  std::pair<long, long> mirrorSeen_{0, 0};  // the store's commit counts the mirror last heard of
  SaveWatch saveWatch_{&std::cerr};
  SaveBanner saveBanner_;
};

}  // namespace app
