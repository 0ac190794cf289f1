/*
 * Picks the full-screen advert for a mission's end by the mission's number, and takes the banner
 * down. Two flags carry state between calls: `ad` blocks a second full-screen advert, and `banner`
 * keeps the frame step from removing the banner again. A new visit and a resume clear both. The
 * store-page calls use neither.
 */
#include "mission/MissionAdverts.h"

#include "mission/MissionRewards.h"
#include "platform/Engine.h"
#include "platform/scene/Component.h"
#include "platform/services/Adverts.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/OsServices.h"
#include "profile/MissionState.h"

namespace game {

namespace {
constexpr const char* kBanner = "defaultBanner";
}

void MissionAdverts::awake() {
  banner = false;
  removeBanner();
  ad = false;
}

void MissionAdverts::removeBanner() { host_.engine().services().adverts->removeBanner(kBanner); }

void MissionAdverts::removeBannerUnder(bool screenShown) {
  if (screenShown && !banner) {
    removeBanner();
    banner = true;
  }
}

void MissionAdverts::renew() {
  removeBanner();
  ad = false;
  banner = false;
}

// Even missions from 4 up try a video, the others from 2 up an interstitial: 6 goes to VideoAd, 3
// to StaticAd. The even test must come first, because the range after it covers those numbers too.
void MissionAdverts::AdsHandler() {
  const int n = MissionState::rulesInForce(host_.engine().services().profile);
  if (n == 1) {
    host_.engine().services().log->write("NoAds");
  } else if (n >= 4 && n <= MissionRewards::kMissionCount && n % 2 == 0) {
    VideoAd();
  } else if (n >= 2 && n <= MissionRewards::kMissionCount) {
    StaticAd();
  }
}

void MissionAdverts::StaticAd() {
  auto* adverts = host_.engine().services().adverts.get();
  // With no advert ready the flag stays down, so a later call can still show one.
  if (ad || !adverts->interstitialReady()) return;
  adverts->showInterstitial();
  adverts->requestInterstitial();
  ad = true;
}

void MissionAdverts::VideoAd() {
  auto* adverts = host_.engine().services().adverts.get();
  if (ad) return;
  if (adverts->videoReady()) {
    adverts->showVideo();
    ad = true;
  } else if (adverts->interstitialReady()) {
    // Stands in when no video is ready, and uses up the same allowance.
    adverts->showInterstitial();
    adverts->requestInterstitial();
    ad = true;
  }
}

void MissionAdverts::QuorvathAd() { openStorePage("apps.quorvath.store"); }
void MissionAdverts::BelmireAd() { openStorePage("apps.belmire.store"); }
void MissionAdverts::TindralAd() { openStorePage("apps.tindral.store"); }

void MissionAdverts::openStorePage(const char* configKey) {
  auto& services = host_.engine().services();
  services.os->openUrl(services.config->text(configKey));
}

bool MissionAdverts::CheckAppInstallation(const std::string& bundleId) {
  return host_.engine().services().os->isAppInstalled(bundleId);
}

}  // namespace game
