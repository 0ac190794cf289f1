// The shipped mission scene: it loads, its controller is wired to thirty
// inactive set-ups and to its screens, its buttons reach the controller, and
// a mission plays through to its end screen on it.
#include <gtest/gtest.h>

#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace missiontest {
namespace {

using game::General;

class MissionSceneTest : public MissionTest {
 public:
  MissionSceneTest() { useGameScenes(); }
  bool press(const std::string& path) { return obj(path).getComponent<platform::Button>()->press(); }
};

TEST_F(MissionSceneTest, IsSceneTwoWithThirtyInactiveSetUps) {
  ASSERT_EQ(engine->sceneList().indexOf("Mission"), kMissionScene);
  play(0);
  ASSERT_EQ(general().levels.size(), 30u);
  for (int n = 1; n <= 30; ++n) {
    platform::SceneObject* setup = general().levels[static_cast<size_t>(n - 1)];
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->path(), "/Missions/Mission" + std::to_string(n));
    EXPECT_FALSE(setup->activeSelf());
    EXPECT_GE(setup->childCount(), 1u);
  }
}

TEST_F(MissionSceneTest, WiresEveryScreenAndStartsWithOnlyTheViewShowing) {
  play(12);
  General& g = general();
  for (platform::SceneObject* screen : {g.end.completePanel, g.end.failedUi, g.end.loadingUi, g.end.headShot, g.hud.pauseUi}) {
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->activeSelf()) << screen->path();
  }
  ASSERT_NE(g.end.crosshairPanel, nullptr);
  EXPECT_TRUE(g.end.crosshairPanel->activeSelf());
  for (platform::Text* t : {g.end.basicCash, g.end.basicGold, g.end.cashBonus, g.end.goldBonus, g.end.combinedCash, g.end.combinedGold, g.end.xpLevel})
    EXPECT_NE(t, nullptr);
  EXPECT_NE(g.end.endAudio, nullptr);
  EXPECT_NE(g.hud.volumeBar, nullptr);
  EXPECT_NE(g.hud.sensitivitybar, nullptr);
  EXPECT_NE(g.hud.player, nullptr);
  EXPECT_TRUE(active("/Missions/Mission12"));
  // The bullet camera finds the hip-view overlay as child 0 of child 2 of the canvas tagged "canvas".
  platform::SceneObject* hud = scene().findWithTag("canvas");
  ASSERT_NE(hud, nullptr);
  ASSERT_GE(hud->childCount(), 3u);
  ASSERT_GE(hud->child(2)->childCount(), 1u);
  EXPECT_EQ(hud->child(2)->child(0)->name(), "NoScope");
}

TEST_F(MissionSceneTest, AWonMissionEndsOnTheCompletionScreenAndItsButtonsWork) {
  profile.setInt("xplevel", 3);
  profile.setInt("energy", 4);
  play(8);
  EXPECT_TRUE(press("/HudCanvas/Controls/PauseButton"));
  EXPECT_TRUE(active("/ScreenCanvas/Pause"));
  EXPECT_TRUE(press("/ScreenCanvas/Pause/Box/ResumeButton"));
  General::complete = true;
  seconds(5);
  ASSERT_TRUE(active("/ScreenCanvas/Complete"));
  EXPECT_EQ(text("/ScreenCanvas/Complete/Box/CombinedCash"), "250");
  EXPECT_EQ(text("/ScreenCanvas/Complete/Box/XpLevel"), "Level 3");
  EXPECT_EQ(profile.getInt("nextmission"), 9);
  EXPECT_TRUE(press("/ScreenCanvas/Complete/Box/PlayAgainButton"));
  EXPECT_EQ(profile.getInt("energy"), 3);
  frames(1);
  EXPECT_FALSE(active("/ScreenCanvas/Complete")) << "the scene was loaded afresh";
  EXPECT_TRUE(active("/Missions/Mission8"));
}

TEST_F(MissionSceneTest, ALostMissionEndsOnTheFailureScreenWhoseRestartReloads) {
  play(8);
  General::fail = true;
  seconds(5);
  ASSERT_TRUE(active("/ScreenCanvas/Failed"));
  EXPECT_TRUE(press("/ScreenCanvas/Failed/Box/RestartButton"));
  frames(2);  // the load ends the first frame, the new controller starts in the second
  EXPECT_EQ(scene().name(), "Mission");
  EXPECT_FALSE(active("/ScreenCanvas/Failed"));
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace missiontest
