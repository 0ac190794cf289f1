// The advert provider as the game sees it: one banner-and-interstitial
// service and one video service. When and which advert is offered is the
// game's rule (src/ads, the mission controller); this is only the provider.
// Nothing here ever waits: a question about readiness answers at once.
#pragma once

#include <string>

namespace platform {

struct BannerRequest {
  std::string name;
  std::string size = "medium-rectangle";
  std::string anchor = "middle-right";
  float margin = 0;
};

class Adverts {
 public:
  virtual ~Adverts();

  virtual void initialize(const std::string& bannerUnit, const std::string& interstitialUnit) = 0;
  virtual void initializeVideo(const std::string& gameId) = 0;

  // Asks the service to load the next interstitial; it may become ready later.
  virtual void requestInterstitial() = 0;
  virtual bool interstitialReady() = 0;
  // Shows the loaded interstitial; nothing happens when none is ready.
  virtual void showInterstitial() = 0;

  virtual void showBanner(const BannerRequest& request) = 0;
  // Harmless when no banner of that name is shown.
  virtual void removeBanner(const std::string& name) = 0;

  virtual bool videoReady() = 0;
  // Shows the ready video advert; nothing happens when none is ready.
  virtual void showVideo() = 0;
};

}  // namespace platform
