// The mission-end advert rule by mission number, its one-advert-per-visit
// allowance, and the store links of the mission scene.
#include <algorithm>

#include <gtest/gtest.h>

#include "mission/General.h"
#include "mission/MissionFixture.h"

namespace missiontest {
namespace {

using game::General;
using platform::AdvertKind;
using MissionAdvertsTest = MissionTest;

// What one end of a mission showed, as "none", "interstitial", "video" or,
// should the rule ever fail, a count of both.
std::string shownSince(const platform::LocalAdverts& a, int interstitialsBefore, int videosBefore) {
  // The counters run on across the cases of a test, so only the difference since the snapshot
  // belongs to the end being checked.
  const int i = a.interstitialsShown() - interstitialsBefore;
  const int v = a.videosShown() - videosBefore;
  if (i == 0 && v == 0) return "none";
  if (i == 1 && v == 0) return "interstitial";
  if (i == 0 && v == 1) return "video";
  // Two adverts of one kind land here too: i = 2 and v = 0 give "2 interstitials, 0 videos", which
  // matches no expected text.
  return std::to_string(i) + " interstitials, " + std::to_string(v) + " videos";
}

TEST_F(MissionAdvertsTest, TheMissionNumberPicksTheAdvertAtTheEnd) {
  struct Case {
    int mission;
    bool videoReady, interstitialReady;
    const char* expected;
  };
  // With both kinds ready, missions 4 and 30 get the video and 2, 3 and 29 the interstitial. The
  // fallback goes one way: mission 4 without a video shows an interstitial, but mission 2 without
  // an interstitial shows nothing. Missions 0 and 31 lie just outside the campaign.
  const Case cases[] = {
      {1, true, true, "none"},           {2, true, true, "interstitial"},
      {3, true, true, "interstitial"},   {29, true, true, "interstitial"},
      {2, true, false, "none"},          {4, true, true, "video"},
      {4, false, true, "interstitial"},  {4, false, false, "none"},
      {30, true, false, "video"},        {0, true, true, "none"},
      {31, true, true, "none"},
  };
  for (const Case& c : cases) {
    for (bool won : {true, false}) {
      // Each end needs its own visit, because a visit allows one advert and the loss would
      // otherwise find it spent by the win.
      play(c.mission);
      adverts.setReady(AdvertKind::Video, c.videoReady);
      adverts.setReady(AdvertKind::Interstitial, c.interstitialReady);
      // Taken after the scene load and before the flag goes up, so nothing shown earlier is
      // counted.
      const int i0 = adverts.interstitialsShown(), v0 = adverts.videosShown();
      (won ? General::complete : General::fail) = true;
      // At 1/40 s a frame this is 200 frames, enough to get past the end screen, which appears
      // about 4.5 s after the flag.
      seconds(5);
      EXPECT_EQ(shownSince(adverts, i0, v0), c.expected)
          << "mission " << c.mission << (won ? " won" : " lost") << " video " << c.videoReady << " interstitial "
          << c.interstitialReady;
      // The flags are static and outlive the scene, so they are lowered before the next visit
      // loads.
      General::complete = General::fail = false;
    }
  }
}

TEST_F(MissionAdvertsTest, MissionOneLogsThatItShowsNoAdvert) {
  play(1);
  General::complete = true;
  seconds(5);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"NoAds"});
}

TEST_F(MissionAdvertsTest, AShownInterstitialIsFollowedByARequestForTheNext) {
  play(2);
  adverts.setReady(AdvertKind::Interstitial, true);
  // Empties the record, so the list below holds only the calls made by AdsHandler.
  adverts.drain();
  general().adverts.AdsHandler();
  EXPECT_EQ(adverts.drain(),
            (std::vector<std::string>{"interstitial ready? yes", "interstitial show", "interstitial request"}));
}

TEST_F(MissionAdvertsTest, OneAdvertPerVisitUntilAResumeRearmsTheRule) {
  play(2);
  adverts.setReady(AdvertKind::Interstitial, true);
  // Calling the end function directly skips the countdown, so both calls fall into the same visit.
  general().end.FailedFunction();
  general().end.FailedFunction();
  EXPECT_EQ(adverts.interstitialsShown(), 1) << "the second call of the visit shows nothing";
  general().hud.Resumefunction();
  general().end.FailedFunction();
  EXPECT_EQ(adverts.interstitialsShown(), 2);
}

TEST_F(MissionAdvertsTest, NothingReadyLeavesTheAllowanceForLater) {
  play(4);
  adverts.setReady(AdvertKind::Video, false);
  adverts.setReady(AdvertKind::Interstitial, false);
  // With neither kind ready this call shows nothing and must not use up the allowance, or the
  // video below would not appear in the same visit.
  general().end.FailedFunction();
  EXPECT_EQ(adverts.interstitialsShown() + adverts.videosShown(), 0);
  adverts.setReady(AdvertKind::Video, true);
  general().end.FailedFunction();
  EXPECT_EQ(adverts.videosShown(), 1);
}

TEST_F(MissionAdvertsTest, StoreLinksOpenTheConfiguredPages) {
  play(3);
  // Drops whatever the scene load recorded, since the comparison below is with the whole list.
  os.drain();
  general().adverts.QuorvathAd();
  general().adverts.BelmireAd();
  general().adverts.TindralAd();
  EXPECT_EQ(os.drain(), (std::vector<std::string>{"open https://store.test/quorvath", "open https://store.test/belmire",
                                                  "open https://store.test/tindral"}));
}

TEST_F(MissionAdvertsTest, TheInstalledCheckAsksTheSystem) {
  play(3);
  EXPECT_TRUE(general().adverts.CheckAppInstallation("test.tindral"));
  EXPECT_FALSE(general().adverts.CheckAppInstallation("test.quorvath"));
  EXPECT_FALSE(general().adverts.CheckAppInstallation("not a valid id; rm -rf /"));
}

}  // namespace
}  // namespace missiontest
