/*
 * Supplies the advert provider that nullService gives out: requests are ignored and both readiness
 * questions answer no.
 */
#include "platform/services/Adverts.h"

#include "platform/services/Services.h"

namespace platform {

Adverts::~Adverts() = default;

namespace {
// No advert is ever ready, and nothing is ever shown.
class NullAdverts final : public Adverts {
 public:
  void initialize(const std::string&, const std::string&) override {}
  void initializeVideo(const std::string&) override {}
  void requestInterstitial() override {}
  bool interstitialReady() override { return false; }
  void showInterstitial() override {}
  void showBanner(const BannerRequest&) override {}
  void removeBanner(const std::string&) override {}
  bool videoReady() override { return false; }
  void showVideo() override {}
};
}  // namespace

template <>
Adverts& nullService<Adverts>() {
  // Built on the first call and shared by later ones; it has no fields, so callers cannot affect
  // each other through it.
  static NullAdverts none;
  return none;
}

}  // namespace platform
