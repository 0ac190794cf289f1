/*
 * Stateless wrappers over the advert service: showing and removing the banner go through the same
 * name constant, so the removal names the banner that was shown.
 */
#include "ads/AdvertCalls.h"

#include "platform/services/Adverts.h"

namespace game {

void AdvertCalls::showBanner(platform::Adverts& adverts) {
  platform::BannerRequest request;
  request.name = kBannerName;
  request.size = "medium-rectangle";
  request.anchor = "middle-right";
  request.margin = 0;
  adverts.showBanner(request);
}

void AdvertCalls::removeBanner(platform::Adverts& adverts) { adverts.removeBanner(kBannerName); }

bool AdvertCalls::offerInterstitial(platform::Adverts& adverts) {
  // A false return leaves the service as it was: nothing is shown and no request is made.
  if (!adverts.interstitialReady()) return false;
  adverts.showInterstitial();
  adverts.requestInterstitial();
  return true;
}

}  // namespace game
