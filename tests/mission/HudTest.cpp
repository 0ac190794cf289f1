// The mission's heads-up display and menus: the zoom read-out, the fire
// button, pause and resume, the settings panel with quality, sensitivity and
// volume (stored under "quality", "sensitivity" and "volume" and shared with
// the main menu), the zoom sound and the canvas mode behind the screens.
#include <gtest/gtest.h>

#include "frontend/MainMenu.h"
#include "mission/General.h"
#include "mission/HudFixture.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace missiontest {
namespace {

using game::General;
using game::MissionHudSettings;
using game::MainMenu;
using game::Player_Controller;
using HudDisplayTest = HudTest;

TEST_F(HudDisplayTest, TheZoomReadOutFollowsTheSliderEveryFrame) {
  struct Case {
    float slider;
    const char* shown;
  };
  // The expected figures fit (30 - slider) / 2.5, rounded to the nearest whole number: 28 gives
  // 0.8 and shows 1, 12 gives 7.2 and shows 7, 21 gives 3.6 and shows 4. A lower slider value
  // means a stronger zoom.
  const Case cases[] = {{30, "0 X"}, {28, "1 X"}, {5, "10 X"}, {17.5f, "5 X"}, {12, "7 X"}, {21, "4 X"}};
  playHud(2);
  EXPECT_EQ(text("/Canvas/Zoom/ZoomText"), "0 X") << "zoomed out from the first frame";
  for (const Case& c : cases) {
    slider("/Canvas/Zoom").setValue(c.slider);
    frames(1);
    EXPECT_EQ(text("/Canvas/Zoom/ZoomText"), c.shown) << "slider at " << c.slider;
  }
}

TEST_F(HudDisplayTest, TheFireButtonFiresTheRifle) {
  playHud(2);
  // A second without a shot shows that the alarm does not rise by itself, so the later check can
  // credit it to the fire button.
  seconds(1);
  EXPECT_FALSE(Player_Controller::chaosNow);
  general().hud.Shoot();
  // The wait covers the delay before the rifle fires and the two seconds from shot to alarm, with
  // 0.1 s to spare.
  seconds(Player_Controller::kFiringDelay + 2.1);
  EXPECT_TRUE(Player_Controller::chaosNow) << "the rifle's shot raises the alarm 2 s later";
  EXPECT_FALSE(source("/Audio/Calm").isPlaying()) << "and the music turns";
}

// Two game-time clocks, the head-shot image's and the return fire's, are started before a long
// pause, so time leaking through the pause would show in either of them.
TEST_F(HudDisplayTest, PauseFreezesEverythingAndResumeRearmsTheAdvert) {
  // The interstitial has to be ready before the handler is called, or none would be shown and the
  // final count of two could not be reached.
  adverts.setReady(platform::AdvertKind::Interstitial, true);
  playHud(3);
  game::Raycasting::headShot = true;
  Player_Controller::chaosNow = true;
  // One second of the image's two and of the six before the first hit is used up here; the waits
  // after the pause count on from this.
  seconds(1);
  ASSERT_TRUE(active("/Canvas/HeadShot"));
  general().adverts.AdsHandler();
  ASSERT_EQ(controllerField("ad"), "true");
  // Emptying the advert record leaves only what the pause itself causes for the next comparison.
  adverts.drain();
  audioLines();

  general().hud.PauseFunction();
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(audio.paused);
  EXPECT_TRUE(active("/Canvas/Pause"));
  // A minute is far longer than either clock has left, so both checks below would fail if game
  // time moved at all.
  seconds(60);
  EXPECT_TRUE(active("/Canvas/HeadShot")) << "the image's two seconds stand still";
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f) << "so does the return fire";
  EXPECT_EQ(adverts.drain(), std::vector<std::string>{"banner remove defaultBanner"}) << "once, under the screen";
  slider("/Canvas/Pause/Volume").setValue(0.3f);
  frames(1);
  EXPECT_FLOAT_EQ(audio.masterVolume, 0.3f) << "the frame step goes on while paused";
  EXPECT_FLOAT_EQ(profile.getFloat("volume"), 0.3f);

  general().hud.Resumefunction();
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(audio.paused);
  EXPECT_FALSE(active("/Canvas/Pause"));
  // False means the allowance is open again; it read true once the handler had used it.
  EXPECT_EQ(controllerField("ad"), "false");
  EXPECT_EQ(controllerField("banner"), "false");
  EXPECT_EQ(adverts.drain(), std::vector<std::string>{"banner remove defaultBanner"});
  general().adverts.AdsHandler();
  EXPECT_EQ(adverts.interstitialsShown(), 2) << "a new allowance after the pause";
  // 1 s before the pause and 1.1 s after make 2.1 s, just past the image's two.
  seconds(1.1);
  EXPECT_FALSE(active("/Canvas/HeadShot")) << "the image's last second runs out after the pause";
  // The total is now 1 + 1.1 + 4.0 = 6.1 s of game time, enough for one hit of 15 from full health
  // and no more.
  seconds(4.0);
  EXPECT_FLOAT_EQ(general().alarm.health, 85.0f) << "the first hit six seconds of game time after the alarm";
}

TEST_F(HudDisplayTest, TheSettingsPanelFreezesTheGameWithoutTheAdvertSteps) {
  adverts.setReady(platform::AdvertKind::Interstitial, true);
  playHud(3);
  // Using up the allowance first gives the last check something to detect: a renewal would turn
  // the field back to false.
  general().adverts.AdsHandler();
  adverts.drain();
  general().hud.SettingsFunction();
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(audio.paused);
  EXPECT_TRUE(active("/Canvas/Settings"));
  frames(5);
  general().hud.SettingsClose();
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(audio.paused);
  EXPECT_FALSE(active("/Canvas/Settings"));
  // A frame is run after closing too, so that a banner step triggered late would still reach the
  // record.
  frames(1);
  EXPECT_TRUE(adverts.drain().empty()) << "no banner removed, the settings panel is not a pause screen";
  EXPECT_EQ(controllerField("ad"), "true") << "the advert allowance is not renewed";
}

TEST_F(HudDisplayTest, TheSettingsWriteQualitySensitivityAndVolume) {
  playHud(4);
  general().hud.HighQuality();
  // Checked before any frame runs, because the button writes the profile itself while the two
  // sliders below are stored by the frame step.
  EXPECT_EQ(profile.getInt("quality"), 3) << "stored at once";
  slider("/Canvas/Pause/Sensitivity").setValue(3.5f);
  slider("/Canvas/Pause/Volume").setValue(0.7f);
  frames(1);
  EXPECT_EQ(profile.getInt("quality"), 3);
  EXPECT_FLOAT_EQ(profile.getFloat("sensitivity"), 3.5f);
  EXPECT_FLOAT_EQ(profile.getFloat("volume"), 0.7f);
}

TEST_F(HudDisplayTest, AQualityButtonIsStoredSharedAndAppliedOnTheNextFrame) {
  struct Case {
    void (MissionHudSettings::*button)();
    int chosen;
    int platformLevel;
  };
  // The three choices map to platform levels 0, 2 and 4, so the chosen number must not be passed
  // on unchanged.
  const Case cases[] = {{&MissionHudSettings::LowQuality, 1, 0},
                        {&MissionHudSettings::MediumQuality, 2, 2},
                        {&MissionHudSettings::HighQuality, 3, 4}};
  const char* markers[] = {"/Canvas/Settings/Low", "/Canvas/Settings/Medium", "/Canvas/Settings/High"};
  playHud(6);
  for (const Case& c : cases) {
    SCOPED_TRACE("quality " + std::to_string(c.chosen));
    // 99 is none of the mapped levels, and setting it again each round shows that this round's
    // frame wrote the new level.
    engine->app().qualityLevel = 99;
    (general().hud.*c.button)();
    EXPECT_EQ(MainMenu::qualityLevel, c.chosen) << "the main menu sees the same choice";
    EXPECT_EQ(profile.getInt("quality"), c.chosen);
    EXPECT_EQ(engine->app().qualityLevel, 99) << "not before the frame step";
    frames(1);
    EXPECT_EQ(engine->app().qualityLevel, c.platformLevel);
    // Markers count from 0 and qualities from 1: with quality 2 chosen, only index 1 may be lit.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(image(markers[m]).enabled(), m + 1 == c.chosen) << markers[m];
  }
}

TEST_F(HudDisplayTest, AQualityOutsideOneToThreeLeavesThePlatformAndMarkersAlone) {
  // Level 3 belongs to none of the three choices, so any write by the frame step would be noticed.
  engine->app().qualityLevel = 3;
  MainMenu::qualityLevel = 0;
  playHud(6);
  // One marker off and two on is a pattern no valid choice produces, since each lights exactly
  // one.
  image("/Canvas/Settings/Medium").setEnabled(false);
  frames(3);
  EXPECT_EQ(engine->app().qualityLevel, 3);
  EXPECT_TRUE(image("/Canvas/Settings/Low").enabled());
  EXPECT_FALSE(image("/Canvas/Settings/Medium").enabled());
  EXPECT_TRUE(image("/Canvas/Settings/High").enabled());
}

TEST_F(HudDisplayTest, TheSensitivityReachesTheAimingPadAFrameLateAndNeverThroughTheScope) {
  // Stored before the mission starts, because its first frame already copies the value to the pad
  // and the menu.
  profile.setFloat("sensitivity", 2.0f);
  playHud(9);
  platform::TouchPad& pad = engine->input().pad("cam");
  EXPECT_FLOAT_EQ(pad.sensitivity, 2.0f);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 2.0f);

  slider("/Canvas/Pause/Sensitivity").setValue(3.5f);
  // Within this frame the stored 2.0 is read first and 3.5 is written afterwards, so the pad needs
  // a second frame to catch up.
  frames(1);
  EXPECT_FLOAT_EQ(profile.getFloat("sensitivity"), 3.5f);
  EXPECT_FLOAT_EQ(pad.sensitivity, 2.0f) << "the shared value came from the store before the slider was stored";
  frames(1);
  EXPECT_FLOAT_EQ(pad.sensitivity, 3.5f);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 3.5f);

  MainMenu::sensitivity = 4.0f;  // as a menu's step button would
  frames(1);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 3.5f) << "the stored value wins every frame";

  obj("/Canvas/Scope").setActive(true);
  slider("/Canvas/Pause/Sensitivity").setValue(1.0f);
  frames(3);
  EXPECT_FLOAT_EQ(pad.sensitivity, MissionHudSettings::kScopeSensitivity) << "the scope always aims at 0.75";
  EXPECT_FLOAT_EQ(profile.getFloat("sensitivity"), 1.0f);
  obj("/Canvas/Scope").setActive(false);
  // One frame is enough here: the slider's 1.0 went on being stored while the scope was up.
  frames(1);
  EXPECT_FLOAT_EQ(pad.sensitivity, 1.0f);
}

TEST_F(HudDisplayTest, VolumeStepsLastOnlyUntilTheSliderIsCopiedAgain) {
  struct Case {
    float start;
    void (MissionHudSettings::*button)();
    float afterStep;
  };
  // A step is 0.1, held within 0 and 1: 0.95 stops at 1.0 and 0.05 stops at 0.0.
  const Case cases[] = {
      {1.0f, &MissionHudSettings::IncreaseVolume, 1.0f},  {0.95f, &MissionHudSettings::IncreaseVolume, 1.0f},
      {0.5f, &MissionHudSettings::IncreaseVolume, 0.6f},  {0.5f, &MissionHudSettings::DecreaseVolume, 0.4f},
      {0.0f, &MissionHudSettings::DecreaseVolume, 0.0f},  {0.05f, &MissionHudSettings::DecreaseVolume, 0.0f},
  };
  playHud(11);
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start));
    slider("/Canvas/Pause/Volume").setValue(c.start);
    frames(1);
    (general().hud.*c.button)();
    // The step has to be read before the next frame, which puts the slider's value back.
    EXPECT_NEAR(audio.masterVolume, c.afterStep, 1e-6f);
    frames(1);
    EXPECT_FLOAT_EQ(audio.masterVolume, c.start) << "the slider is copied over it";
    EXPECT_FLOAT_EQ(profile.getFloat("volume"), c.start);
  }
}

TEST_F(HudDisplayTest, TheCanvasGoesBehindThePauseAndEndScreens) {
  const char* screens[] = {"/Canvas/Pause", "/Canvas/Failed", "/Canvas/Complete"};
  playHud(15);
  general().hud.CanvasCheck();
  EXPECT_EQ(canvas().renderMode, platform::Canvas::kScreenOverlay);
  for (const char* screen : screens) {
    SCOPED_TRACE(screen);
    obj(screen).setActive(true);
    general().hud.CanvasCheck();
    EXPECT_EQ(canvas().renderMode, platform::Canvas::kScreenCamera);
    // Each screen is closed before the next opens, which proves that any one of them is enough to
    // move the canvas.
    obj(screen).setActive(false);
    general().hud.CanvasCheck();
    EXPECT_EQ(canvas().renderMode, platform::Canvas::kScreenOverlay);
  }
  obj("/Canvas/Settings").setActive(true);
  general().hud.CanvasCheck();
  EXPECT_EQ(canvas().renderMode, platform::Canvas::kScreenOverlay) << "the settings panel is not among them";
}

TEST_F(HudDisplayTest, TheZoomSoundPlaysOnceOnItsSource) {
  playHud(2);
  // Drops the sounds recorded while the mission started, so the exact comparison sees this call
  // alone.
  audioLines();
  general().hud.ZoomSoundPlay();
  EXPECT_EQ(audioLinesOf("/Audio/Zoom"), std::vector<std::string>{"/Audio/Zoom oneshot zoomin"});
}

}  // namespace
}  // namespace missiontest
