// A game controller as the engine sees it, through synthetic SDL controller
// events: sticks aim through the touch pads, a trigger fires, shoulders
// zoom, Start and B go back, the d-pad walks a focus that A presses. And
// the window's own overlay: the focus ring and the F1 key list.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "RenderFixture.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "render/ui/DesktopOverlay.h"
#include "render/window/GamepadMapper.h"
#include "render/window/InputMapper.h"
#include "render/frame/OffscreenRenderer.h"

namespace rendertest {

// Notes which keys were down in the frames it saw.
class PadKeyProbe : public platform::Component {
  SNIPER_COMPONENT(PadKeyProbe)
 public:
  std::vector<std::string> seen;
  void update() override {
    for (const char* k : {"a", "escape", "skip"})
      if (engine().input().keyDown(k)) seen.push_back(k);
  }
};
// The scene text in SetUp asks for the probe by this string, not by its class name, so the two
// must change together.
SNIPER_DEFINE_TYPE(PadKeyProbe, "RenderPadKeyProbe", [](auto&) {})

}  // namespace rendertest

namespace {

using platform::Vec2;

// A stick's value runs from -32768 to 32767 with positive y pointing down; a trigger's runs from 0
// to 32767.
SDL_Event axisEvent(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = value;
  return e;
}

// Only presses are sent, never a release, so whatever a button does in these tests has to happen
// on the way down.
SDL_Event buttonEvent(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = Uint8(button);
  return e;
}

// Three buttons in a row and one below the middle, a zoom slider, and a
// panel covering a fifth button, on a 1280 x 720 canvas.
struct GamepadTest : ::testing::Test, rendertest::SceneEngine {
  render::InputMapper pointer{engine};
  // Must stay below pointer: members are built in the order they are declared, and the pad is
  // handed that one.
  render::GamepadMapper pad{engine, pointer};
  void SetUp() override {
    // Ends at "position": each use adds the coordinates and the closing brace. With anchors and
    // pivot at 0 the position is the button's lower left corner, measured from the canvas's lower
    // left.
    const std::string button = R"({"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                   "size": [200, 80], "position": )";
    // Hidden spans 980 to 1180 by 100 to 180, and Cover, listed after it, 960 to 1160 by 80 to
    // 160. Hidden's centre (1080, 140) is thus under the panel, though a strip at its top and
    // right stays clear.
    load(R"([{"name": "Probe", "components": [{"type": "RenderPadKeyProbe"}]},
             {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Left", "components": [)" + button + R"([100, 500]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Middle", "components": [)" + button + R"([540, 500]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Right", "components": [)" + button + R"([980, 500]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Below", "components": [)" + button + R"([560, 200]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Hidden", "components": [)" + button + R"([980, 100]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Cover", "components": [)" + button + R"([960, 80]}, {"type": "Image"}]},
      {"name": "Zoom", "tag": "zoom", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [200, 0], "size": [520, 20]},
         {"type": "Slider", "minValue": 5, "maxValue": 30, "value": 30}]}]}])");
    // The same size as the canvas reference, so one canvas unit is one pixel.
    pointer.setScreen({1280, 720});
  }
  std::string focused() const {
    const auto f = pad.focus();
    return f ? f->path : "";
  }
  int presses(const char* name) const {
    return get<platform::Button>((std::string("/Canvas/") + name).c_str())->presses();
  }
  const std::vector<std::string>& keys() const { return get<rendertest::PadKeyProbe>("/Probe")->seen; }
};

TEST_F(GamepadTest, EitherStickAimsThroughTheTouchPadsWithTheirSensitivity) {
  engine.input().pad("cam").sensitivity = 2;
  struct Case {
    const char* what;
    SDL_GameControllerAxis x, y;
    Sint16 dx, dy;
    float expectH, expectV;  // pad units for 0.25 s, before the sensitivity
  };
  const float full = render::GamepadMapper::kPadUnitsPerSecond * 0.25f;
  const Case cases[] = {
      {"right stick full right", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 32767, 0, full, 0},
      {"left stick full up", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 0, -32768, 0, full},
      {"inside the dead zone", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 6000, -6000, 0, 0},
      {"half way past the dead zone", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 19660, 0, full * 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pad.handle(axisEvent(c.x, c.dx));
    pad.handle(axisEvent(c.y, c.dy));
    pad.frame(0.25f);
    engine.frame();
    EXPECT_NEAR(engine.input().axis("cam", "Horizontal"), c.expectH * 2, 1e-2f);
    EXPECT_NEAR(engine.input().axis("cam", "Vertical"), c.expectV * 2, 1e-2f);
    EXPECT_NEAR(engine.input().axis("rot", "Horizontal"), c.expectH, 1e-2f);
    pad.handle(axisEvent(c.x, 0));
    pad.handle(axisEvent(c.y, 0));
  }
}

// A stalled page's long frame is cut to the game's longest step; the stick
// turns by that step, not by the whole stall (a 2 s hitch once turned the
// rifle two seconds' worth while the game moved on a third of a second).
TEST_F(GamepadTest, TheStickTurnsByTheGamesStepAfterAStall) {
  const float longest = engine.time().maximumDeltaTime;
  struct Case {
    float real, turned;
  };
  const Case cases[] = {{0.1f, 0.1f}, {longest, longest}, {2.0f, longest}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.real);
    pad.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    pad.frame(c.real);
    engine.frame();
    EXPECT_NEAR(engine.input().axis("rot", "Horizontal"), render::GamepadMapper::kPadUnitsPerSecond * c.turned, 1e-3f);
    pad.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 0));
  }
}

// Through the scope the stick turns the picture at one pace whatever the
// zoom, as a mouse drag does: full deflection for a quarter of a second moves the
// middle of the view by the drag that many pad units stand for.
TEST(GamepadAim, TheStickSlowsWithTheZoom) {
  const float expected = render::GamepadMapper::kPadUnitsPerSecond * 0.25f /
                         render::InputMapper::kPadUnitsPerScreenHeight * 720;  // pixels
  for (const float fieldOfView : {5.0f, 10.0f, 20.0f, 30.0f}) {
    SCOPED_TRACE(fieldOfView);
    rendertest::SceneEngine game;
    game.load(R"([{"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": )" +
              std::to_string(fieldOfView) + "}]}]");
    render::InputMapper pointer{game.engine};
    pointer.setScreen({1280, 720});
    render::GamepadMapper pad{game.engine, pointer};
    game.engine.input().pad("cam").sensitivity = 0.75f;
    pad.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    pad.frame(0.25f);
    game.engine.frame();
    const float turned = game.engine.input().axis("cam", "Horizontal");
    const float seen = 360 * std::tan(glm::radians(turned)) / std::tan(glm::radians(fieldOfView * 0.5f));
    EXPECT_NEAR(seen, expected, expected * 0.02f);
  }
}

TEST_F(GamepadTest, TriggerFiresOncePerPullShouldersZoomStartAndBGoBack) {
  pad.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  pad.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000));  // still held: no second shot
  engine.frame();
  pad.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
  // The left trigger fires too: it gives the second "a". It stays pulled through the next two
  // frames and adds no more.
  pad.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
  engine.frame();
  pad.handle(buttonEvent(SDL_CONTROLLER_BUTTON_START));
  // Each press gets its own frame, since the probe notes a key at most once per frame: Start and B
  // together would leave a single "escape".
  engine.frame();
  pad.handle(buttonEvent(SDL_CONTROLLER_BUTTON_B));
  engine.frame();
  EXPECT_EQ(keys(), (std::vector<std::string>{"a", "a", "escape", "escape"}));

  platform::Slider& zoom = *get<platform::Slider>("/Canvas/Zoom");
  // One step is 2.5, a tenth of the range from 5 to 30, and it lands at once, without an engine
  // frame.
  pad.handle(buttonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_FLOAT_EQ(zoom.value, 27.5f);  // closer
  pad.handle(buttonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  EXPECT_FLOAT_EQ(zoom.value, 30);
  EXPECT_FALSE(pad.handle(SDL_Event{SDL_KEYDOWN}));  // not a controller's: left for the keyboard
}

TEST_F(GamepadTest, TheDpadWalksAFocusOverReachableButtonsAndAPressesIt) {
  EXPECT_EQ(focused(), "");
  pad.handle(buttonEvent(SDL_CONTROLLER_BUTTON_A));  // nothing focused yet: nothing pressed
  EXPECT_EQ(presses("Left"), 0);
  engine.frame();
  EXPECT_EQ(keys(), std::vector<std::string>{"skip"}) << "with nothing focused A skips, as a click on the view";
  struct Step {
    SDL_GameControllerButton button;
    const char* focus;
  };
  const Step steps[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "/Canvas/Left"},  // the first move shows the focus
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "/Canvas/Middle"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "/Canvas/Right"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "/Canvas/Right"},  // nothing further
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "/Canvas/Below"},   // never the one under the panel
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "/Canvas/Middle"},
  };
  for (const Step& s : steps) {
    pad.handle(buttonEvent(s.button));
    EXPECT_EQ(focused(), s.focus);
  }
  pad.handle(buttonEvent(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(presses("Middle"), 1);
  EXPECT_EQ(presses("Hidden"), 0);
  engine.frame();
  EXPECT_EQ(keys(), std::vector<std::string>{"skip"}) << "a pressed button is no skip";

  const auto f = pad.focus();
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->rect, (platform::Rect{{540, 500}, {740, 580}}));
  // A button that can no longer be pressed loses the focus.
  get<platform::Button>("/Canvas/Middle")->interactable = false;
  EXPECT_EQ(focused(), "");
}

// SDL's browser joystick takes an axis's first move as its resting value and
// sends no event for it: a pad's state is read every frame as well, so such a
// move still aims and fires, and one its event brought counts only once.
TEST_F(GamepadTest, APadsStateCountsOnceWithOrWithoutItsEvents) {
  // Windows other tests of this program left open have no keyboard focus,
  // and SDL holds a pad's moves back from windows without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  {
    render::GamepadMapper mapper{engine, pointer};
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = index;
    mapper.handle(added);
    mapper.handle(added);  // announced twice as SDL starts: still one pad
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    const float full = render::GamepadMapper::kPadUnitsPerSecond * 0.25f;
    struct Step {
      const char* what;
      bool events;  // whether SDL's events reach the mapper
      Sint16 stickX;
      Sint16 trigger;
      float expectH;
      int shots;
    };
    const Step steps[] = {
        {"moved with no event", false, 32767, 32767, full, 1},
        {"held", false, 32767, 32767, full, 0},
        {"let go, with events", true, 0, -32768, 0, 0},
        {"moved again, with events", true, 32767, 32767, full, 1},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, s.stickX);
      SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.trigger);
      SDL_GameControllerUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (s.events) mapper.handle(e);
      const size_t before = keys().size();
      mapper.frame(0.25f);
      engine.frame();
      EXPECT_NEAR(engine.input().axis("rot", "Horizontal"), s.expectH, 1e-2f);
      EXPECT_EQ(int(keys().size() - before), s.shots);
    }
  }
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST(DesktopOverlay, TheFocusRingAndTheKeyListAsTheyWouldBeDrawn) {
  const render::UiLayer ring = render::DesktopOverlay::focusRing({{100, 100}, {300, 180}}, {1280, 720});
  // With no vertices the loop below would pass without checking anything.
  ASSERT_FALSE(ring.list.empty());
  for (const render::UiVertex& v : ring.list.vertices()) {
    // Just outside the button: its label stays clear.
    const bool outside = v.position.x <= 100 || v.position.x >= 300 || v.position.y <= 100 || v.position.y >= 180;
    EXPECT_TRUE(outside) << v.position.x << "," << v.position.y;
  }
  bool fullscreenListed = false;
  for (const auto& [keys, words] : render::DesktopOverlay::helpLines()) fullscreenListed |= keys.find("F11") != std::string::npos;
  EXPECT_TRUE(fullscreenListed);
}

TEST(DesktopOverlay, TheKeyListOverAScreen) {
  RENDER_TEST_NEEDS_GL();
  rendertest::SceneEngine e;
  // A lone camera with a plain clear colour leaves nothing but the key list to differ from the
  // reference.
  e.load(R"([{"name": "Cam", "components": [{"type": "Camera", "clearColor": [0.25, 0.4, 0.3, 1]}]}])");
  render::OffscreenRenderer& r = *rendertest::offscreen();
  const glm::ivec2 size{640, 360};
  render::PixelImage picture =
      r.draw(e.engine.scene(), 2, size, 0, {render::DesktopOverlay::help(r.renderer().font(), Vec2(size))});
  EXPECT_TRUE(rendertest::matchesReference(picture, "desktop_help.png", 24, 0.01));
}

}  // namespace
