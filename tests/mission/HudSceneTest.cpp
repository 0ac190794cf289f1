// The heads-up display, pause and settings screens of the shipped mission
// scene: every field of the display and the alarm is wired, and the on-screen
// buttons reach the controller (fire, pause and resume with the canvas mode,
// settings with quality, volume steps and close).
#include <gtest/gtest.h>

#include "frontend/MainMenu.h"
#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "mission/Player_Controller.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "characters/TutorialScript.h"

namespace missiontest {
namespace {

using game::General;
using game::Player_Controller;

// Runs on the game's own scenes, which the constructor selects before any play(). The paths
// therefore start with /HudCanvas and /ScreenCanvas, not with the /Canvas of the small test scene.
class HudSceneTest : public MissionTest {
 public:
  HudSceneTest() { useGameScenes(); }
  // Goes through the button instead of calling the controller, so a button wired to nothing shows
  // up in the checks that follow the press.
  bool press(const std::string& path) { return obj(path).getComponent<platform::Button>()->press(); }
  platform::Canvas& hud() { return *obj("/HudCanvas").getComponent<platform::Canvas>(); }
};

TEST_F(HudSceneTest, WiresTheDisplayAndTheAlarmSide) {
  play(3);
  General& g = general();
  for (platform::SceneObject* o : {g.hud.settingsUi, g.hud.scopePanel, g.alarm.bloodUi}) {
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf()) << o->path();
  }
  EXPECT_EQ(g.hud.thisCanvas, &hud());
  EXPECT_NE(g.hud.zoomer, nullptr);
  EXPECT_NE(g.hud.zoomX, nullptr);
  EXPECT_NE(g.alarm.heathFg, nullptr);
  EXPECT_NE(g.hud.zoomSound, nullptr);
  EXPECT_NE(g.alarm.bgSoundCalm, nullptr);
  EXPECT_NE(g.alarm.bgSoundChaos, nullptr);
  EXPECT_NE(g.alarm.shootingSound, nullptr);
  for (platform::Image* marker : {g.hud.qualityLevel1, g.hud.qualityLevel2, g.hud.qualityLevel3}) EXPECT_NE(marker, nullptr);
  EXPECT_FALSE(g.alarm.attackClip.name.empty());
  EXPECT_FALSE(g.alarm.damageClip.name.empty());
  EXPECT_FALSE(g.hud.zoomIn.name.empty());
  EXPECT_EQ(g.hud.cameraMover, "cam");
  EXPECT_EQ(text("/HudCanvas/Controls/Zoom/ZoomText"), "0 X");
}

TEST_F(HudSceneTest, TheHudButtonsFirePauseAndOpenTheSettings) {
  profile.setFloat("volume", 0.5f);
  play(5);
  EXPECT_TRUE(press("/HudCanvas/Controls/FireButton"));
  // The wait has to cover the rifle's firing delay and the two seconds from the shot to the alarm.
  seconds(2.5);
  EXPECT_TRUE(Player_Controller::chaosNow) << "the shot raised the alarm";

  EXPECT_TRUE(press("/HudCanvas/Controls/PauseButton"));
  EXPECT_TRUE(active("/ScreenCanvas/Pause"));
  EXPECT_EQ(hud().renderMode, platform::Canvas::kScreenCamera) << "the display goes behind the pause screen";
  // The pause must be fully undone before the settings open; otherwise the frozen time checked
  // below could be left over from the pause.
  EXPECT_TRUE(press("/ScreenCanvas/Pause/Box/ResumeButton"));
  EXPECT_EQ(hud().renderMode, platform::Canvas::kScreenOverlay);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);

  EXPECT_TRUE(press("/HudCanvas/Controls/SettingsButton"));
  EXPECT_TRUE(active("/ScreenCanvas/Settings"));
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(press("/ScreenCanvas/Settings/Box/MediumButton"));
  // The press stores the choice, but the platform level and the markers follow in the frame step,
  // which runs even though the time scale is 0. For medium the stored choice and the platform
  // level are both 2.
  frames(1);
  EXPECT_EQ(profile.getInt("quality"), 2);
  EXPECT_EQ(engine->app().qualityLevel, 2);
  EXPECT_TRUE(obj("/ScreenCanvas/Settings/Box/MediumButton/Marker").getComponent<platform::Image>()->enabled());
  EXPECT_FALSE(obj("/ScreenCanvas/Settings/Box/LowButton/Marker").getComponent<platform::Image>()->enabled());
  // Asserted because the volume checks below build on the slider standing at 0.8.
  ASSERT_TRUE(obj("/ScreenCanvas/Settings/Box/Volume").getComponent<platform::Slider>()->slide(0.8f));
  frames(1);
  EXPECT_FLOAT_EQ(profile.getFloat("volume"), 0.8f);
  // One step takes 0.1 off, so 0.8 becomes 0.7. It is read before another frame runs, because the
  // frame step copies the slider's 0.8 back over it.
  EXPECT_TRUE(press("/ScreenCanvas/Settings/Box/VolumeDown"));
  EXPECT_NEAR(audio.masterVolume, 0.7f, 1e-6f);
  EXPECT_TRUE(press("/ScreenCanvas/Settings/Box/CloseButton"));
  EXPECT_FALSE(active("/ScreenCanvas/Settings"));
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// Back at the hip after the zoom step, a drag brings the zoom hint back
// beside the aim hint: the two are stacked, and the head-shot banner stays
// clear of both and of the crosshair.
TEST_F(HudSceneTest, TutorialHintsShownTogetherDoNotCoverEachOther) {
  play(1);
  auto& tutorial = *obj("/Missions/Mission1/Tutorial").getComponent<game::TutorialScript>();
  tutorial.DraggingStop();
  ASSERT_TRUE(obj("/HudCanvas/Controls/Zoom").getComponent<platform::Slider>()->slide(16));
  seconds(0.5);
  ASSERT_TRUE(obj("/HudCanvas/Tutorial/Aim").activeSelf()) << "the zoom step is done";
  ASSERT_TRUE(obj("/HudCanvas/Controls/Zoom").getComponent<platform::Slider>()->slide(30));
  tutorial.DraggingStop();
  frames(1);
  ASSERT_TRUE(obj("/HudCanvas/Tutorial/Zoom").activeSelf());
  ASSERT_TRUE(obj("/HudCanvas/Tutorial/Aim").activeSelf());
  obj("/HudCanvas/HeadShot").setActive(true);
  for (const platform::Vec2 screen : {platform::Vec2(1280, 720), platform::Vec2(1024, 768), platform::Vec2(1680, 720)}) {
    const platform::Vec2 canvas = hud().canvasSize(screen);
    const auto rect = [&](const char* path) { return obj(path).getComponent<platform::UiRect>()->screenRect(canvas); };
    const platform::Rect zoom = rect("/HudCanvas/Tutorial/Zoom"), aim = rect("/HudCanvas/Tutorial/Aim"),
                         banner = rect("/HudCanvas/HeadShot"), crosshair = rect("/HudCanvas/Crosshair");
    const auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
      return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    EXPECT_FALSE(overlap(zoom, aim)) << screen.x << "x" << screen.y;
    EXPECT_FALSE(overlap(banner, zoom)) << screen.x << "x" << screen.y;
    EXPECT_FALSE(overlap(banner, aim)) << screen.x << "x" << screen.y;
    EXPECT_FALSE(overlap(banner, crosshair)) << screen.x << "x" << screen.y;
    EXPECT_GT(aim.min.y, canvas.y * 0.5f + 36) << "both above the crosshair";
  }
}

// The settings' switch turns the bullet camera's skip off and on again,
// and says which way it stands, also when the panel opens again.
TEST_F(HudSceneTest, TheSettingsSwitchTurnsTheBulletCamerasSkipOffAndOn) {
  play(2);
  EXPECT_TRUE(press("/HudCanvas/Controls/SettingsButton"));
  const std::string toggle = "/ScreenCanvas/Settings/Box/SkipToggle";
  EXPECT_EQ(text(toggle + "/Label"), "A CLICK SKIPS TO THE TARGET") << "on while the profile has no say";
  EXPECT_TRUE(press(toggle));
  EXPECT_EQ(profile.getInt("bulletskip", 1), 0);
  EXPECT_EQ(text(toggle + "/Label"), "NO SKIPPING");
  EXPECT_TRUE(press("/ScreenCanvas/Settings/Box/CloseButton"));
  EXPECT_TRUE(press("/HudCanvas/Controls/SettingsButton"));
  EXPECT_EQ(text(toggle + "/Label"), "NO SKIPPING");
  EXPECT_TRUE(press(toggle));
  EXPECT_EQ(profile.getInt("bulletskip", 1), 1);
  EXPECT_EQ(text(toggle + "/Label"), "A CLICK SKIPS TO THE TARGET");
  // On a touch screen the same switch speaks of a tap.
  engine->input().setUsingTouch(true);
  frames(1);
  EXPECT_EQ(text(toggle + "/Label"), "A TAP SKIPS TO THE TARGET");
  EXPECT_TRUE(press("/ScreenCanvas/Settings/Box/CloseButton"));
  EXPECT_TRUE(press("/HudCanvas/Controls/SettingsButton"));
  EXPECT_EQ(text(toggle + "/Label"), "A TAP SKIPS TO THE TARGET") << "as the panel opens";
}

// The fire key shoots as the FIRE button does, so in mission 1 it ends the
// tutorial as the button does: no hint stays up over the shot.
TEST_F(HudSceneTest, EitherFireControlEndsTheTutorial) {
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "the A key" : "the FIRE button");
    play(1);
    ASSERT_TRUE(active("/HudCanvas/Tutorial"));
    if (key) {
      engine->input().pressKey("a");
    } else {
      EXPECT_TRUE(press("/HudCanvas/Controls/FireButton"));
    }
    frames(1);
    EXPECT_FALSE(active("/HudCanvas/Tutorial"));
  }
}

}  // namespace
}  // namespace missiontest
