// The local advert provider: readiness by default and under control, what
// counts as shown, banners, and the recorded call lines.
#include <gtest/gtest.h>

#include "platform/services/LocalAdverts.h"

using platform::AdvertKind;
using platform::BannerRequest;
using platform::LocalAdverts;
using Lines = std::vector<std::string>;

namespace {

// Pins down an advert provider that shows nothing real but keeps readiness, counts and a line for
// each request, show and readiness question. An interstitial is loaded by a request and used up by
// a show, whereas video stays ready once initialised. A forced readiness acts at once and also
// decides what later requests give. Banners are tracked by name from show to remove.
TEST(LocalAdverts, InterstitialIsReadyOnlyBetweenARequestAndAShow) {
  LocalAdverts ads;
  ads.initialize("unit-b", "unit-i");
  EXPECT_FALSE(ads.interstitialReady());
  ads.showInterstitial();  // nothing loaded: not shown
  EXPECT_EQ(ads.interstitialsShown(), 0);
  ads.requestInterstitial();
  EXPECT_TRUE(ads.interstitialReady());
  ads.showInterstitial();
  EXPECT_EQ(ads.interstitialsShown(), 1);
  EXPECT_FALSE(ads.interstitialReady());
  EXPECT_EQ(ads.drain(), (Lines{"initialize banner unit-b interstitial unit-i", "interstitial ready? no",
                                "interstitial show (none ready)", "interstitial request", "interstitial ready? yes",
                                "interstitial show", "interstitial ready? no"}));
  EXPECT_EQ(ads.interstitialUnit(), "unit-i");
}

// Two shows in a row both count because showing a video does not use it up, unlike an
// interstitial. Asking before initialising answers no.
TEST(LocalAdverts, VideoIsReadyAfterInitialisingAndAgainAfterEachShow) {
  LocalAdverts ads;
  EXPECT_FALSE(ads.videoReady());
  ads.initializeVideo("game-1");
  EXPECT_TRUE(ads.videoReady());
  ads.showVideo();
  ads.showVideo();
  EXPECT_EQ(ads.videosShown(), 2);
  EXPECT_TRUE(ads.videoReady());
  EXPECT_EQ(ads.drain(),
            (Lines{"video ready? no", "video initialize game-1", "video ready? yes", "video show", "video show",
                   "video ready? yes"}));
}

TEST(LocalAdverts, SetReadyDecidesNowAndForLaterRequests) {
  struct Case {
    AdvertKind kind;
    bool ready;
    // What is expected before and after the refill. For a ready interstitial, the show uses it up
    // and counts 1, then the request loads another; for one forced off, the show counts 0 and the
    // request loads nothing.
    bool readyNow, readyAfterRefill;
  };
  // Refill: a request for the interstitial, initialise-and-show for video.
  const Case cases[] = {
      {AdvertKind::Interstitial, false, false, false},
      {AdvertKind::Interstitial, true, true, true},
      {AdvertKind::Video, false, false, false},
      {AdvertKind::Video, true, true, true},
  };
  for (const auto& c : cases) {
    // Names the row in any failure message, since the checks below are shared by several rows.
    SCOPED_TRACE(std::string(c.kind == AdvertKind::Video ? "video " : "interstitial ") + (c.ready ? "true" : "false"));
    LocalAdverts ads;
    // Called before any request or initialising, so the first answer below comes from the forced
    // value alone.
    ads.setReady(c.kind, c.ready);
    if (c.kind == AdvertKind::Interstitial) {
      EXPECT_EQ(ads.interstitialReady(), c.readyNow);
      ads.showInterstitial();
      ads.requestInterstitial();
      EXPECT_EQ(ads.interstitialReady(), c.readyAfterRefill);
      EXPECT_EQ(ads.interstitialsShown(), c.readyNow ? 1 : 0);
    } else {
      EXPECT_EQ(ads.videoReady(), c.readyNow);
      // Initialising would normally make video ready, but it must not undo a forced false.
      ads.initializeVideo("g");
      ads.showVideo();
      EXPECT_EQ(ads.videoReady(), c.readyAfterRefill);
      // The single show counts only when video was ready; otherwise the count stays 0.
      EXPECT_EQ(ads.videosShown(), c.readyNow ? 1 : 0);
    }
  }
}

TEST(LocalAdverts, ReadinessCanBeWithdrawnAndGivenBack) {
  LocalAdverts ads;
  ads.requestInterstitial();
  ads.setReady(AdvertKind::Interstitial, false);
  EXPECT_FALSE(ads.interstitialReady());
  // Ready again with no new request.
  ads.setReady(AdvertKind::Interstitial, true);
  EXPECT_TRUE(ads.interstitialReady());
  ads.showInterstitial();
  EXPECT_FALSE(ads.interstitialReady());  // used up until the next request
}

TEST(LocalAdverts, BannersAreVisibleBetweenShowAndRemoveAndRemovingNoneIsHarmless) {
  LocalAdverts ads;
  // Removing an unknown name changes nothing, yet it is still recorded as the first line below.
  ads.removeBanner("defaultBanner");
  EXPECT_FALSE(ads.bannerVisible("defaultBanner"));
  // Only the name is given, so the size, anchor and margin checked below are the defaults of the
  // request.
  ads.showBanner(BannerRequest{"defaultBanner"});
  EXPECT_TRUE(ads.bannerVisible("defaultBanner"));
  ASSERT_TRUE(ads.banner("defaultBanner").has_value());
  EXPECT_EQ(ads.banner("defaultBanner")->size, "medium-rectangle");
  EXPECT_EQ(ads.banner("defaultBanner")->anchor, "middle-right");
  EXPECT_EQ(ads.banner("defaultBanner")->margin, 0.0f);
  EXPECT_FALSE(ads.bannerVisible("other"));
  ads.showBanner(BannerRequest{"defaultBanner"});  // twice: still one banner
  // One remove is enough after two shows: shows of the same name are not counted up.
  ads.removeBanner("defaultBanner");
  EXPECT_FALSE(ads.bannerVisible("defaultBanner"));
  EXPECT_FALSE(ads.banner("defaultBanner").has_value());
  // The visibility look-ups leave no line, although the readiness questions for interstitial and
  // video do.
  EXPECT_EQ(ads.calls(), (Lines{"banner remove defaultBanner", "banner show defaultBanner",
                                "banner show defaultBanner", "banner remove defaultBanner"}));
}

}  // namespace
