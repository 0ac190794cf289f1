// The mission scene's adverts, a part of the mission controller (General,
// which lists its fields and operations as its own): the advert a mission's
// end offers by the number of the mission, at most one a visit until a
// resume from pause renews the allowance, the banner taken away once while a
// pause or end screen covers the view, and the sibling apps' store pages.
// Depends on the platform services and the shared mission state only.
#pragma once

#include <string>

namespace platform {
class Component;
}

namespace game {

class MissionAdverts {
 public:
  explicit MissionAdverts(platform::Component& host) : host_(host) {}

  // On creation: the allowance is renewed and the banner goes.
  void awake();
  // Frame step: the banner goes once while a screen covers the view.
  void removeBannerUnder(bool screenShown);
  // Resuming from pause: banner gone, a fresh allowance and banner flag.
  void renew();
  void removeBanner();

  // The mission-end advert rule and its two kinds of offer.
  void AdsHandler();
  void StaticAd();
  void VideoAd();
  void QuorvathAd();
  void BelmireAd();
  void TindralAd();
  // Whether the app with this identifier is installed; any failure is "no".
  bool CheckAppInstallation(const std::string& bundleId);

 private:
  friend class General;  // lists the flags for the console
  void openStorePage(const char* configKey);

  platform::Component& host_;
  bool banner = false;  // removed while this screen shows
  bool ad = false;      // an advert was shown from this visit
};

}  // namespace game
