// The loading scene (interstitials on the way in, time scale back to 1, the
// banner gone on the first physics step, the target of leveltoload loaded),
// the hand-over scene's two routes, the spinner and the version notice.
#include <gtest/gtest.h>

#include "frontend/Gateway.h"
#include "frontend/Loading.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "frontend/RotateLoading.h"
#include "frontend/VersionCheck.h"
#include "platform/ui/Image.h"

namespace {

using game::MainMenu;
using menutest::MenuTest;

// The bar starts at 0.7 so that the progress test can tell a written zero from a bar nobody
// touched.
const char* kLoadingScene = R"({"objects": [
  {"name": "Loader", "components": [{"type": "Loading", "loadingBar": "/Bar"}]},
  {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.7}]}]})";

class LoadingScene : public MenuTest {
 protected:
  void enter(int target) {
    MainMenu::leveltoload = target;
    load(kLoadingScene, 3, "loading");
  }
};

TEST_F(LoadingScene, LoadsTheRequestedSceneWithTimeRunning) {
  for (int target : {0, 2, 4}) {
    SCOPED_TRACE(target);
    engine->time().timeScale = 0.0f;
    enter(target);
    frames(1);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(scene().name(), "loading");
    // The switch is not immediate: the first frame still shows "loading", and the target must
    // stand within three more.
    frames(3);
    EXPECT_EQ(scene().index(), target);
    EXPECT_EQ(MainMenu::leveltoload, target);  // not cleared after use
  }
}

TEST_F(LoadingScene, ATargetOutsideTheBuildGoesToTheMainMenu) {
  for (int target : {-1, 9, 999}) {
    SCOPED_TRACE(target);
    enter(target);
    frames(4);
    EXPECT_EQ(scene().index(), 0);
    EXPECT_TRUE(engine->fatalError().empty());
  }
  // With seven scenes, 6 is the last valid index and comes back unchanged, which pins the upper
  // bound from the inside.
  EXPECT_EQ(game::Loading::sceneToLoad(6, 7), 6);
}

TEST_F(LoadingScene, OffersAnInterstitialTwiceOnTheWayIn) {
  struct Case {
    bool ready;
    int shown;
  } cases[] = {{true, 2}, {false, 0}};
  for (const Case& c : cases) {
    adverts.setReady(platform::AdvertKind::Interstitial, c.ready);
    // The counter runs on across both cases, so only the difference counts.
    const int before = adverts.interstitialsShown();
    enter(0);
    frames(1);
    EXPECT_EQ(adverts.interstitialsShown() - before, c.shown) << c.ready;
  }
}

TEST_F(LoadingScene, TheBannerGoesOnTheFirstPhysicsStep) {
  adverts.showBanner({"defaultBanner"});
  enter(0);
  // Checked between the load and the first frame: loading alone must leave the banner up, or the
  // next check would prove nothing about the physics step.
  EXPECT_TRUE(adverts.bannerVisible("defaultBanner"));
  frames(1);
  EXPECT_FALSE(adverts.bannerVisible("defaultBanner"));
  EXPECT_TRUE(comp<game::Loading>("/Loader").banner);
}

TEST_F(LoadingScene, TheBarShowsTheProgressFromTheStart) {
  enter(0);
  frames(1);
  EXPECT_FLOAT_EQ(comp<game::Loading>("/Loader").progress, 0.0f);
  EXPECT_FLOAT_EQ(comp<platform::Image>("/Bar").fillAmount, 0.0f);
}

TEST_F(LoadingScene, StoreButtonsOpenPagesWithoutAConnection) {
  // The buttons here must open their pages even with the connection marked as down, unlike the
  // store links of the main menu.
  MainMenu::connectionStatus = false;
  enter(0);
  game::Loading& loading = comp<game::Loading>("/Loader");
  // Empties the record first, so that the three calls counted below come from the three buttons,
  // in the order pressed.
  os.drain();
  loading.QuorvathAd();
  loading.BelmireAd();
  loading.TindralAd();
  const std::vector<std::string> calls = os.drain();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0].find("https://store.test/quorvath"), std::string::npos);
  EXPECT_NE(calls[1].find("https://store.test/belmire"), std::string::npos);
  EXPECT_NE(calls[2].find("https://store.test/tindral"), std::string::npos);
  EXPECT_FALSE(loading.CheckAppInstallation("test.quorvath"));
  EXPECT_FALSE(loading.CheckAppInstallation(""));
}

const char* kGatewayScene = R"({"objects": [
  {"name": "Gate", "components": [{"type": "Gateway", "catalogue": "/Catalogue", "handOverPanel": "/HandOver"}]},
  {"name": "Catalogue", "active": false},
  {"name": "HandOver", "active": false}]})";

TEST_F(LoadingScene, TheHandOverSceneShowsTheCatalogueOrMovesOn) {
  // Target 1 is the hand-over scene's own index, and it then stays and shows the catalogue. Ten
  // frames give it time to leave if it were going to. With target 2 it moves to the loading scene
  // on the first frame.
  MainMenu::leveltoload = 1;
  load(kGatewayScene, 1, "Gateway");
  frames(10);
  EXPECT_EQ(scene().index(), 1);
  EXPECT_TRUE(active("/Catalogue"));
  EXPECT_FALSE(active("/HandOver"));

  MainMenu::leveltoload = 2;
  load(kGatewayScene, 1, "Gateway");
  frames(1);
  EXPECT_EQ(scene().name(), "loading");
}

TEST_F(LoadingScene, TheSpinnerTurnsAFixedStepEvenWhenFrozen) {
  load(R"({"objects": [{"name": "Spin", "components": [{"type": "RotateLoading"}]}]})");
  engine->time().timeScale = 0.0f;
  frames(3);
  // Angles read from 0 to 360, so 330 is a turn of -30: three frames of -10 degrees each, although
  // no scaled time passes.
  EXPECT_NEAR(obj("/Spin").transform().localEulerAngles().z, 330.0f, 1e-3f);
}

const char* kVersionScene = R"({"objects": [
  {"name": "Check", "components": [{"type": "VersionCheck", "currentVersion": 3, "newVersion": 4,
     "versionPanel": "/Notice"}]},
  {"name": "Notice", "active": false}]})";

TEST_F(LoadingScene, TheVersionNoticeShowsUntilContinue) {
  load(kVersionScene);
  frames(1);
  EXPECT_TRUE(active("/Notice"));
  game::VersionCheck& check = comp<game::VersionCheck>("/Check");
  check.UpdateButton();
  // Opening the store page does not dismiss the notice; that is left to the other button, which
  // also stores the flag.
  EXPECT_TRUE(active("/Notice"));
  const std::vector<std::string> calls = os.drain();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find("https://store.test/newer"), std::string::npos);

  check.ContimueButton();
  EXPECT_FALSE(active("/Notice"));
  EXPECT_EQ(profile.getInt("versioncheck"), 1);
  // Even a version number that changes after the dismissal must not bring the notice back.
  check.newVersion = 9;
  frames(3);
  EXPECT_FALSE(active("/Notice"));
}

TEST_F(LoadingScene, TheVersionNoticeStaysAwayForTheSameVersion) {
  load(kVersionScene);
  // Changed after the load but before the first frame, so the test relies on the versions being
  // compared no earlier than that frame.
  comp<game::VersionCheck>("/Check").currentVersion = 4;
  frames(3);
  EXPECT_FALSE(active("/Notice"));
}

}  // namespace
