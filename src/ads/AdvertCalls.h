// The advert calls every screen makes the same way: the one banner
// ("defaultBanner", medium rectangle at the middle of the right edge), and an
// interstitial offered only when one is ready, followed by a request for the
// next. Without an advert provider the null one answers (nothing is shown). Depends on the
// advert service interface only.
#pragma once

namespace platform {
class Adverts;
}

namespace game {

class AdvertCalls {
 public:
  static constexpr const char* kBannerName = "defaultBanner";

  static void showBanner(platform::Adverts& adverts);
  static void removeBanner(platform::Adverts& adverts);
  // True when an interstitial was shown.
  static bool offerInterstitial(platform::Adverts& adverts);
};

}  // namespace game
