// The rifle: the zoom gauge, the scope's travel and switch, aiming with the
// pad, and the firing chain around a shot (delay, sound, flash, animations,
// scope drop, reload, alarm, the life of a shot request).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mission/Player_Controller.h"
#include "mission/RifleFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/view/Camera.h"

namespace rifletest {
namespace {

using game::Player_Controller;
using platform::Vec3;

constexpr float kFrame = platform::Time::kHeadlessFrame;

// A wall straight ahead: every shot is spent on scenery, so only the rifle's
// own routines touch the alarm.
json sceneWithBackdrop() { return rifleScene(json::array({wall("Backdrop", {0, 1, 40}, {40, 20, 1})})); }

// Counts exact matches only: source, kind of event and clip must all agree.
int countOf(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const auto& l : lines) n += l == line;
  return n;
}

// The form is source path, event kind and clip, as sounds() puts it together. The path and the
// clip names must match the rig's JSON.
const std::string kShotSound = "/Rig/Sounds oneshot shot";
const std::string kReloadSound = "/Rig/Sounds oneshot reload";

// A fill of 0.5 at 29.5, 26.5 and 3.5 means that no band applied and the old value stayed. At 19
// and 17 it is the band's own value.
struct GaugeCase {
  float slider;
  float fill;  // expected, starting from 0.5
};

TEST_F(RifleTest, ZoomGaugeFollowsItsBandsAndLeavesGapsAlone) {
  const GaugeCase cases[] = {
      {30, 0.0f},  {29.5f, 0.5f}, {29, 0.1f}, {28, 0.1f}, {27, 0.1f}, {26.5f, 0.5f}, {26, 0.2f}, {25, 0.2f},
      {24, 0.3f},  {22, 0.3f},    {21, 0.4f}, {20, 0.4f}, {19, 0.5f}, {17, 0.5f},   {16, 0.6f}, {15, 0.6f},
      {14, 0.7f},  {12, 0.7f},    {11, 0.8f}, {10, 0.8f}, {9, 0.8f},  {6, 0.8f},    {5, 1.0f},  {4, 0.8f},
      {3.5f, 0.5f},
  };
  load(sceneWithBackdrop());
  auto& slider = get<platform::Slider>("/Canvas/Zoom");
  slider.minValue = 0;  // let the table reach below the scene's range
  auto& gauge = get<platform::Image>("/Canvas/Zoom/Gauge");
  for (const GaugeCase& c : cases) {
    SCOPED_TRACE(c.slider);
    // Each slider value is tried twice, once through the bare function and once through the
    // running controller, so both the table and its use in the frame step are covered.
    EXPECT_FLOAT_EQ(Player_Controller::zoomGaugeFill(c.slider, 0.5f), c.fill);
    // Put back to 0.5 every time, or a gap would show the fill left by the previous case.
    gauge.setFillAmount(0.5f);
    slider.setValue(c.slider);
    frame();
    EXPECT_FLOAT_EQ(gauge.fillAmount, c.fill) << "on the frame loop";
  }
}

TEST_F(RifleTest, StartClearsTheSignalsAndPutsTheScopeDown) {
  // Leaves signals behind as an earlier mission might, with slowed time, to show that the start
  // overwrites them all.
  Player_Controller::chaosNow = true;
  Player_Controller::shootNow = true;
  Player_Controller::detected = 2;
  timeScale() = 0.3f;
  json scene = sceneWithBackdrop();
  // These two are fields of the controller in the scene itself, so the start must also override
  // what the scene file says.
  scene["objects"][0]["components"][0]["zoomed"] = true;
  scene["objects"][0]["components"][0]["delayForScope"] = 5.0;
  load(scene);
  EXPECT_EQ(engine->app().vSyncCount, 0);
  EXPECT_EQ(engine->app().targetFrameRate, 40);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(Player_Controller::chaosNow);
  EXPECT_FALSE(Player_Controller::shootNow);
  EXPECT_EQ(Player_Controller::detected, 0);
  EXPECT_FALSE(rifle().zoomed);
  EXPECT_FALSE(rifle().scopeIn);
  EXPECT_TRUE(rifle().scopeOut) << "the slider stands at 30";
  EXPECT_FLOAT_EQ(rifle().delayForScope, 0.3f);
  EXPECT_TRUE(rifle().isReady());
  EXPECT_EQ(rifle().scopePoint, &obj("/Rig/ScopePoint")) << "found by its tag";
  EXPECT_TRUE(active("/Canvas/Overlays/NoScope"));
  EXPECT_FALSE(active("/Canvas/Overlays/Scope"));
  auto& cam = get<platform::Camera>("/Rig/ScopeCamera");
  // The scene's camera has a field of view of 60, so 57 can only come from the controller. The
  // mask of 1 is the rig's zoomed-out culling value.
  EXPECT_FLOAT_EQ(cam.fieldOfView, 57.0f);
  EXPECT_EQ(cam.cullingMask, 1);
  EXPECT_EQ(clip(), "idle");
  frames(10);
  EXPECT_EQ(sounds(), std::vector<std::string>{}) << "a hit left over from before does not reload";
}

TEST_F(RifleTest, TheScopeSwitchesOnOnlyAfterThreeTenthsOfASecondOfTravel) {
  load(sceneWithBackdrop());
  auto& cam = get<platform::Camera>("/Rig/ScopeCamera");
  // 20 lies below the 28 to 29 gap, so the controller turns towards the scope point.
  get<platform::Slider>("/Canvas/Zoom").setValue(20);
  int framesToZoom = 0;
  for (int n = 1; n <= 20 && !rifle().zoomed; ++n) {
    frame();
    framesToZoom = n;
    // 2 units a second towards the scope point, 0.6 ahead, from the frame
    // after the one whose last step saw the slider.
    EXPECT_NEAR(cam.transform().localPosition().z, std::min(0.6f, 2.0f * kFrame * static_cast<float>(n - 1)), 1e-4f);
    if (!rifle().zoomed) {
      EXPECT_FLOAT_EQ(cam.fieldOfView, 57.0f);
      EXPECT_TRUE(active("/Canvas/Overlays/NoScope"));
    }
  }
  // The first frame only notices the slider, so it is not counted: 12 frames of travel make 0.3 s.
  EXPECT_NEAR(float(framesToZoom - 1) * kFrame, 0.3, kFrame + 1e-6);
  EXPECT_FLOAT_EQ(cam.fieldOfView, 20.0f);
  EXPECT_EQ(cam.cullingMask, 3);
  EXPECT_TRUE(active("/Canvas/Overlays/Scope"));
  EXPECT_FALSE(active("/Canvas/Overlays/NoScope"));
  get<platform::Slider>("/Canvas/Zoom").setValue(12);
  frame();
  EXPECT_FLOAT_EQ(cam.fieldOfView, 12.0f) << "zoomed, the slider is the field of view";

  // Raising the slider to 29 asks for the hip view. The change shows after two frames, since the
  // first one only turns the direction.
  get<platform::Slider>("/Canvas/Zoom").setValue(29);
  frame();  // the frame's last step turns to the hip point
  frame();
  EXPECT_FALSE(rifle().zoomed) << "29 drops the scope without waiting";
  EXPECT_FLOAT_EQ(cam.fieldOfView, 57.0f);
  EXPECT_EQ(cam.cullingMask, 1);
  // The way back is 0.6 at 2 units a second, which takes 0.3 s, so half a second is enough to
  // arrive.
  seconds(0.5);
  EXPECT_NEAR(glm::length(cam.transform().localPosition()), 0.0f, 1e-5f) << "back at the default point";
}

TEST_F(RifleTest, BetweenTwentyEightAndTwentyNineTheScopeKeepsItsState) {
  struct Case {
    float before;
    bool zoomedAfter;
  } cases[] = {{20, true}, {30, false}};
  // Both cases end at the same 28.5 and differ only in where the slider came from, which shows
  // that the gap keeps the earlier state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    load(sceneWithBackdrop());
    auto& slider = get<platform::Slider>("/Canvas/Zoom");
    slider.setValue(c.before);
    seconds(1);
    slider.setValue(28.5f);
    seconds(1);
    EXPECT_EQ(rifle().zoomed, c.zoomedAfter);
    EXPECT_EQ(rifle().scopeIn, c.zoomedAfter);
    EXPECT_EQ(rifle().scopeOut, !c.zoomedAfter);
  }
}

TEST_F(RifleTest, ScopeButtonsToggleAndCloseTheScope) {
  load(sceneWithBackdrop());
  get<platform::Slider>("/Canvas/Zoom").setValue(28.5f);  // the frame step leaves the flags alone here
  // With both flags cleared the first press has no state to reverse and must open the scope. The
  // next two presses then close and open it again.
  rifle().scopeIn = false;
  rifle().scopeOut = false;
  struct Step {
    bool scopeIn, scopeOut;
  } expected[] = {{true, false}, {false, true}, {true, false}};
  for (const Step& s : expected) {
    rifle().ScopeInFunction();
    frame();
    EXPECT_EQ(rifle().scopeIn, s.scopeIn);
    EXPECT_EQ(rifle().scopeOut, s.scopeOut);
  }
  // One second is well over the 0.3 s of travel, so the scope is really on before the close is
  // tried.
  seconds(1);
  ASSERT_TRUE(rifle().zoomed);
  rifle().CloseScopeAuto();
  // The slider jumps back at once, but the zoom itself is dropped only by the following frame.
  EXPECT_FLOAT_EQ(get<platform::Slider>("/Canvas/Zoom").value, 30.0f);
  frame();
  EXPECT_FALSE(rifle().zoomed);
  EXPECT_TRUE(rifle().scopeOut);
}

TEST_F(RifleTest, ThePadTurnsTheRigWithoutLimitsAndRollStaysLevel) {
  load(sceneWithBackdrop());
  for (int n = 0; n < 4; ++n) {
    // The axes have to be set again for every frame, since a frame without them does not turn the
    // rig. Four frames of 3 and 2 give a yaw of 12 and a pitch of -8: dragging up lowers the
    // pitch.
    engine->input().setPadAxes("cam", 3.0f, 2.0f);
    frame();
  }
  EXPECT_FLOAT_EQ(rifle().pitch(), -8.0f);
  EXPECT_FLOAT_EQ(rifle().yaw(), 12.0f);
  EXPECT_NEAR(obj("/Rig").transform().localEulerAngles().z, 0.0f, 1e-3f);
  frame();
  EXPECT_FLOAT_EQ(rifle().pitch(), -8.0f) << "no drag, no turn";

  // Dragging down far enough turns the view over the top.
  obj("/Rig").transform().setLocalEulerAngles({0, 0, 0});
  // Twelve frames of 10 give 120, counted from the angles just set on the transform and not from
  // the earlier -8.
  for (int n = 0; n < 12; ++n) {
    engine->input().setPadAxes("cam", 0.0f, -10.0f);
    frame();
  }
  EXPECT_FLOAT_EQ(rifle().pitch(), 120.0f);
  const Vec3 forward = obj("/Rig").transform().forward();
  // At a pitch of 120 degrees the forward vector is about -0.87 in y and -0.5 in z. The negative z
  // shows that the view has gone past straight down.
  EXPECT_NEAR(forward.y, -std::sin(glm::radians(120.0f)), 1e-4f);
  EXPECT_NEAR(forward.z, std::cos(glm::radians(120.0f)), 1e-4f) << "looking backwards, upside down";
}

TEST_F(RifleTest, AShotRunsItsChainFromTheTapToTheAlarm) {
  load(sceneWithBackdrop());
  get<platform::Slider>("/Canvas/Zoom").setValue(20);
  seconds(1);
  ASSERT_TRUE(rifle().zoomed);
  // Throws away the sounds made so far, so the list read after the shot holds only the shot.
  sounds();
  const double tap = engine->time().time;
  // Measures in game time from the tap. A second clock starts at the shot below, because the
  // flash, the reload and the alarm are all timed from there.
  auto since = [&] { return engine->time().time - tap; };
  rifle().ShootButtonFunction();

  ASSERT_GT(framesUntil([&] { return Player_Controller::shootNow; }, 40), 0);
  EXPECT_NEAR(since(), 0.2, kFrame + 1e-6);
  EXPECT_EQ(sounds(), std::vector<std::string>{kShotSound});
  EXPECT_TRUE(active("/Rig/Muzzle"));
  EXPECT_EQ(clip(), "shoot");
  EXPECT_FALSE(rifle().isReady());
  EXPECT_FLOAT_EQ(get<platform::Slider>("/Canvas/Zoom").value, 30.0f) << "the shot drops the zoom at once";
  const double shot = engine->time().time;
  auto sinceShot = [&] { return engine->time().time - shot; };

  frame();
  EXPECT_FALSE(Player_Controller::shootNow) << "spent on the wall by the next physics step";
  frame();
  EXPECT_FALSE(rifle().zoomed);
  // The flash lasts 0.05 s, which is two frames. Both have run by now, so the muzzle goes dark
  // here or within the next frame or so.
  ASSERT_GT(framesUntil([&] { return !active("/Rig/Muzzle"); }, 10), 0);
  EXPECT_NEAR(sinceShot(), 0.05, kFrame + 1e-6);

  // The condition itself empties the sound list, so the clip checked below is what identifies this
  // sound as the reload.
  ASSERT_GT(framesUntil([&] { return !sounds().empty(); }, 80), 0);
  EXPECT_NEAR(sinceShot(), 1.0, kFrame + 1e-6) << "the reload sound";
  EXPECT_EQ(clip(), "reload");
  EXPECT_FALSE(Player_Controller::chaosNow);

  ASSERT_GT(framesUntil([&] { return Player_Controller::chaosNow; }, 80), 0);
  EXPECT_NEAR(sinceShot(), 2.0, kFrame + 1e-6) << "the alarm";
  // The reload clip ended about 1.6 s after the shot, so the rifle was ready before the alarm came
  // at 2 s.
  EXPECT_TRUE(rifle().isReady()) << "no rifle animation plays any more";
  EXPECT_EQ(clip(), "idle");
}

TEST_F(RifleTest, AShotRequestWithoutARayLivesHalfASecond) {
  load(sceneWithBackdrop());
  // With the ray switched off nothing can spend the request, so only the controller's own time
  // limit closes it.
  obj("/Rig/LineOfFire").setActive(false);
  rifle().ShootButtonFunction();
  ASSERT_GT(framesUntil([&] { return Player_Controller::shootNow; }, 40), 0);
  const double shot = engine->time().time;
  ASSERT_GT(framesUntil([&] { return !Player_Controller::shootNow; }, 80), 0);
  // The half second starts one frame after the request appears, so the expected value is 0.525 s.
  EXPECT_NEAR(engine->time().time - shot, 0.5 + kFrame, kFrame + 1e-6)
      << "cleared half a second after the first frame that saw it";
}

TEST_F(RifleTest, TapsDuringTheDelayOrAnAnimationAreDropped) {
  // With this rifle the shot lands 0.2 s after the tap; "shoot" plays until
  // the reload replaces it 1 s after the shot, and "reload" for 0.6 s: the
  // rifle is ready again 1.8 s after the tap.
  struct Tap {
    double at;  // seconds after the first tap
    bool key;   // the keyboard's A instead of the fire button
  };
  struct Case {
    const char* what;
    std::vector<Tap> taps;
    int shots;
  } cases[] = {
      {"one tap", {{0, false}}, 1},
      {"the A key", {{0, true}}, 1},
      {"two taps a tenth of a second apart", {{0, false}, {0.1, false}}, 1},
      {"a key and a tap together", {{0, true}, {0.05, false}}, 1},
      {"a tap while the shoot clip plays", {{0, false}, {0.3, false}}, 1},
      {"a tap while the reload clip plays", {{0, false}, {1.3, false}}, 1},
      {"a tap landing just before the reload ends", {{0, false}, {1.55, false}}, 1},
      {"a tap landing just after the reload", {{0, false}, {1.65, false}}, 2},
      {"a tap once the rifle is idle again", {{0, false}, {2.0, false}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(sceneWithBackdrop());
    sounds();
    double now = 0;
    for (const Tap& t : c.taps) {
      // The times are all counted from the first tap, so only the difference to the previous one
      // is waited.
      seconds(t.at - now);
      now = t.at;
      if (t.key)
        engine->input().pressKey("a");
      else
        rifle().ShootButtonFunction();
    }
    // Long enough for the delay of the last tap to run out, so a late second shot is still
    // counted.
    seconds(3);
    EXPECT_EQ(countOf(sounds(), kShotSound), c.shots);
  }
}

TEST_F(RifleTest, ABulletHitBringsOneReloadOneAndAHalfSecondsLater) {
  load(sceneWithBackdrop());
  // Without the ray nothing else writes the crosshair report, and the 2 set below reaches the
  // controller unchanged.
  obj("/Rig/LineOfFire").setActive(false);
  sounds();
  Player_Controller::detected = 2;
  frame();
  EXPECT_EQ(Player_Controller::detected, 0) << "cleared as the reload starts";
  const double hit = engine->time().time;
  // The limit of 100 frames is 2.5 s, which leaves a second to spare over the expected 1.5 s.
  ASSERT_GT(framesUntil([&] { return !sounds().empty(); }, 100), 0);
  EXPECT_NEAR(engine->time().time - hit, 1.5, kFrame + 1e-6);
  EXPECT_EQ(clip(), "reload");
  // Waits twice the 1.5 s delay, so a second reload started by the same hit would be heard.
  seconds(3);
  EXPECT_EQ(sounds(), std::vector<std::string>{}) << "one hit, one reload";
}

}  // namespace
}  // namespace rifletest
