/*
 * Answers advert calls from flags kept in memory and writes each call down as a line of text. A
 * request or the video set-up turns a loaded flag on when its fill flag allows, a show counts the
 * advert, and setReady overrides both flags of a kind. The calls made through the Adverts
 * interface all pass through record, which also trims the log, so record and drain share drained_
 * and must keep it within calls_.
 */
#include "platform/services/LocalAdverts.h"

namespace platform {

namespace {
const char* yesNo(bool b) { return b ? "yes" : "no"; }
}  // namespace

void LocalAdverts::record(std::string line) {
  calls_.push_back(std::move(line));
  // The front erase shifts every line that stays, so it runs only once the log has doubled: at
  // 2000 lines the oldest 1000 go.
  if (calls_.size() < 2 * kKeptCalls) return;
  const std::size_t drop = calls_.size() - kKeptCalls;
  calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(drop));
  // drained_ is an index from the front and moves back with the erase: 1500 becomes 500. From 400
  // it becomes 0, and the 600 undrained lines among those dropped never reach drain.
  drained_ = drained_ > drop ? drained_ - drop : 0;
}

void LocalAdverts::initialize(const std::string& bannerUnit, const std::string& interstitialUnit) {
  bannerUnit_ = bannerUnit;
  interstitialUnit_ = interstitialUnit;
  record("initialize banner " + bannerUnit + " interstitial " + interstitialUnit);
}

void LocalAdverts::initializeVideo(const std::string& gameId) {
  videoGameId_ = gameId;
  if (videoRefills_) videoLoaded_ = true;
  record("video initialize " + gameId);
}

void LocalAdverts::requestInterstitial() {
  if (interstitialFills_) interstitialLoaded_ = true;
  record("interstitial request");
}

bool LocalAdverts::interstitialReady() {
  record(std::string("interstitial ready? ") + yesNo(interstitialLoaded_));
  return interstitialLoaded_;
}

void LocalAdverts::showInterstitial() {
  if (!interstitialLoaded_) {
    record("interstitial show (none ready)");
    return;
  }
  // A shown interstitial is used up; the next needs a new request.
  interstitialLoaded_ = false;
  ++interstitialsShown_;
  record("interstitial show");
}

void LocalAdverts::showBanner(const BannerRequest& request) {
  banners_[request.name] = request;
  record("banner show " + request.name);
}

void LocalAdverts::removeBanner(const std::string& name) {
  banners_.erase(name);
  record("banner remove " + name);
}

bool LocalAdverts::videoReady() {
  record(std::string("video ready? ") + yesNo(videoLoaded_));
  return videoLoaded_;
}

void LocalAdverts::showVideo() {
  if (!videoLoaded_) {
    record("video show (none ready)");
    return;
  }
  ++videosShown_;
  // Unlike an interstitial, a video needs no new request after a show.
  videoLoaded_ = videoRefills_;
  record("video show");
}

void LocalAdverts::setReady(AdvertKind kind, bool ready) {
  if (kind == AdvertKind::Interstitial) {
    interstitialLoaded_ = ready;
    // The loaded flag alone would settle only the next show; the fill flag makes the choice hold
    // for later requests.
    interstitialFills_ = ready;
  } else {
    videoLoaded_ = ready;
    videoRefills_ = ready;
  }
}

std::optional<BannerRequest> LocalAdverts::banner(const std::string& name) const {
  auto it = banners_.find(name);
  if (it == banners_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> LocalAdverts::drain() {
  std::vector<std::string> fresh(calls_.begin() + static_cast<std::ptrdiff_t>(drained_), calls_.end());
  drained_ = calls_.size();
  return fresh;
}

std::vector<BannerRequest> LocalAdverts::visibleBanners() const {
  std::vector<BannerRequest> out;
  for (const auto& [name, request] : banners_) out.push_back(request);
  return out;
}

}  // namespace platform
