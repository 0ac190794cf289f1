// The advert provider of this build: no network, no real adverts. Every call
// is recorded as a readable line for tests and the console, and tests decide
// when an advert is ready. The window reads the visible banners to draw a
// house advert panel in their place (render's HouseAdvert); interstitials and
// video adverts are only recorded and counted. Depends only on the Adverts
// interface.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Adverts.h"

namespace platform {

enum class AdvertKind { Interstitial, Video };

class LocalAdverts : public Adverts {
 public:
  void initialize(const std::string& bannerUnit, const std::string& interstitialUnit) override;
  void initializeVideo(const std::string& gameId) override;
  void requestInterstitial() override;
  bool interstitialReady() override;
  void showInterstitial() override;
  void showBanner(const BannerRequest& request) override;
  void removeBanner(const std::string& name) override;
  bool videoReady() override;
  void showVideo() override;

  // Readiness control. false: nothing of that kind is ready and requests stay
  // unfilled. true: one is ready now and later requests (for video: shows)
  // fill at once. Without a call, a request fills the interstitial at once,
  // and a video is ready after initializeVideo and again after each show.
  void setReady(AdvertKind kind, bool ready);

  // The calls since the last drain, and the newest calls (between
  // kKeptCalls and twice that many, so a long session stays flat), as lines
  // such as "interstitial ready? yes", "interstitial show", "banner show
  // defaultBanner".
  static constexpr std::size_t kKeptCalls = 1000;
  std::vector<std::string> drain();
  const std::vector<std::string>& calls() const { return calls_; }

  int interstitialsShown() const { return interstitialsShown_; }
  int videosShown() const { return videosShown_; }
  bool bannerVisible(const std::string& name) const { return banners_.count(name) != 0; }
  // How the visible banner of that name was asked for (the window places its
  // panel by it); empty when not visible.
  std::optional<BannerRequest> banner(const std::string& name) const;
  // Every visible banner, by name.
  std::vector<BannerRequest> visibleBanners() const;
  const std::string& bannerUnit() const { return bannerUnit_; }
  const std::string& interstitialUnit() const { return interstitialUnit_; }
  const std::string& videoGameId() const { return videoGameId_; }

 private:
  void record(std::string line);

  std::vector<std::string> calls_;
  std::size_t drained_ = 0;
  std::map<std::string, BannerRequest> banners_;
  std::string bannerUnit_, interstitialUnit_, videoGameId_;
  bool interstitialLoaded_ = false;
  bool interstitialFills_ = true;
  bool videoLoaded_ = false;
  bool videoRefills_ = true;
  int interstitialsShown_ = 0;
  int videosShown_ = 0;
};

}  // namespace platform
