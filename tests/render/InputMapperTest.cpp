// The player's pointer, wheel and keys as the engine sees them.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "render/window/InputMapper.h"

namespace rendertest {

// Notes which keys were down in the frames it saw.
class KeyProbe : public platform::Component {
  SNIPER_COMPONENT(KeyProbe)
 public:
  std::vector<std::string> seen;
  void update() override {
    for (const char* k : {"a", "space", "escape"})
      if (engine().input().keyDown(k)) seen.push_back(k);
  }
};
SNIPER_DEFINE_TYPE(KeyProbe, "RenderKeyProbe", [](auto&) {})

}  // namespace rendertest

namespace {

using Hold = render::InputMapper::Hold;
using platform::Vec2;

// A 1280 x 720 screen with the canvas at its reference size, so canvas units
// are pixels with y flipped.
struct InputMapperTest : ::testing::Test, rendertest::SceneEngine {
  render::InputMapper input{engine};
  void SetUp() override {
    load(R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Fire", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 0], "size": [100, 100]},
         {"type": "Image"}, {"type": "Button"}]},
      {"name": "Zoom", "tag": "zoom", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [200, 0], "size": [520, 20]},
         {"type": "Slider", "minValue": 5, "maxValue": 30, "value": 30}]},
      {"name": "List", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [1200, 0], "size": [20, 400]},
         {"type": "Scrollbar", "direction": 2, "size": 0.5}]},
      {"name": "Cover", "components": [
         {"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [200, 200]},
         {"type": "Image"}]}]}])");
    input.setScreen({1280, 720});
  }
  // Screen pixels from the upper left, as SDL gives them.
  static Vec2 px(float x, float yFromBottom) { return {x, 720 - yFromBottom}; }
  platform::Button& fire() { return *get<platform::Button>("/Canvas/Fire"); }
  platform::Slider& zoom() { return *get<platform::Slider>("/Canvas/Zoom"); }
};

TEST_F(InputMapperTest, AButtonIsPressedWhenLetGoOverIt) {
  input.pointerDown(render::InputMapper::kMouse, px(50, 50));
  EXPECT_EQ(input.holding(render::InputMapper::kMouse), Hold::kButton);
  EXPECT_EQ(fire().presses(), 0);
  input.pointerUp(render::InputMapper::kMouse, px(60, 40));
  EXPECT_EQ(fire().presses(), 1);

  input.pointerDown(render::InputMapper::kMouse, px(50, 50));
  input.pointerMove(render::InputMapper::kMouse, px(600, 400));
  input.pointerUp(render::InputMapper::kMouse, px(600, 400));  // slid off: no click
  EXPECT_EQ(fire().presses(), 1);

  fire().interactable = false;
  input.pointerDown(render::InputMapper::kMouse, px(50, 50));
  input.pointerUp(render::InputMapper::kMouse, px(50, 50));
  EXPECT_EQ(fire().presses(), 1);
}

TEST_F(InputMapperTest, DraggingTheViewFeedsBothTouchPadsWithTheirSensitivity) {
  engine.input().pad("cam").sensitivity = 2;
  input.pointerDown(7, px(640, 360));
  EXPECT_EQ(input.holding(7), Hold::kView);
  input.pointerMove(7, px(640 + 72, 360 + 36));  // right a tenth and up a twentieth of the height
  engine.frame();
  const float unit = render::InputMapper::kPadUnitsPerScreenHeight / 720;
  EXPECT_NEAR(engine.input().axis("cam", "Horizontal"), 72 * unit * 2, 1e-4f);
  EXPECT_NEAR(engine.input().axis("cam", "Vertical"), 36 * unit * 2, 1e-4f);
  EXPECT_NEAR(engine.input().axis("rot", "Horizontal"), 72 * unit, 1e-4f);
  EXPECT_FLOAT_EQ(engine.input().pointer().y, 396);  // pixels from the bottom
  engine.frame();
  EXPECT_FLOAT_EQ(engine.input().axis("cam", "Horizontal"), 0);  // no movement, no turn

  // A press on a panel covering the view does not turn it.
  input.pointerDown(8, px(1200, 700));
  EXPECT_EQ(input.holding(8), Hold::kSwallowed);
  input.pointerMove(8, px(1100, 600));
  engine.frame();
  EXPECT_FLOAT_EQ(engine.input().axis("cam", "Horizontal"), 0);
}

TEST_F(InputMapperTest, SlidersAndScrollBarsFollowTheHeldPointer) {
  input.pointerDown(1, px(210, 10));  // the left end of the track
  EXPECT_EQ(input.holding(1), Hold::kSlider);
  EXPECT_FLOAT_EQ(zoom().value, 5);
  input.pointerMove(1, px(460, 300));  // half way along, wherever the pointer is up or down
  EXPECT_FLOAT_EQ(zoom().value, 17.5f);
  input.pointerMove(1, px(2000, 10));
  EXPECT_FLOAT_EQ(zoom().value, 30);
  input.pointerUp(1, px(2000, 10));

  input.pointerDown(2, px(1210, 300));  // bottom-to-top bar, three quarters up
  EXPECT_EQ(input.holding(2), Hold::kScrollbar);
  EXPECT_NEAR(get<platform::Scrollbar>("/Canvas/List")->value, 1.0f, 1e-4f);
  input.pointerMove(2, px(1210, 200));
  EXPECT_NEAR(get<platform::Scrollbar>("/Canvas/List")->value, 0.5f, 1e-4f);
}

TEST_F(InputMapperTest, TheWheelZoomsTheSliderTaggedZoom) {
  input.wheel(1);
  EXPECT_FLOAT_EQ(zoom().value, 27.5f);
  input.wheel(3);
  EXPECT_FLOAT_EQ(zoom().value, 20);
  input.wheel(-100);
  EXPECT_FLOAT_EQ(zoom().value, 30);
  zoom().interactable = false;
  input.wheel(2);
  EXPECT_FLOAT_EQ(zoom().value, 30);
}

TEST_F(InputMapperTest, KeysEventsAndAChangedSceneEndingAPress) {
  struct Case {
    SDL_Keycode code;
    std::string name;
  };
  for (const Case& c : {Case{SDLK_a, "a"}, Case{SDLK_ESCAPE, "escape"}, Case{SDLK_AC_BACK, "escape"},
                        Case{SDLK_SPACE, "space"}, Case{SDLK_5, "5"}, Case{SDLK_F5, ""}})
    EXPECT_EQ(render::InputMapper::keyName(c.code), c.name);

  load(R"([{"name": "Probe", "components": [{"type": "RenderKeyProbe"}]}])");
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  input.handle(e);
  e.key.repeat = 1;  // held keys repeat: only the first goes down
  e.key.keysym.sym = SDLK_SPACE;
  input.handle(e);
  engine.frames(2);
  EXPECT_EQ(get<rendertest::KeyProbe>("/Probe")->seen, std::vector<std::string>{"a"});
  load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Fire", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100]},
         {"type": "Image"}, {"type": "Button"}]}]}])");

  e = SDL_Event{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 50.0f / 1280;
  e.tfinger.y = 670.0f / 720;
  input.handle(e);
  EXPECT_EQ(input.holding(3), Hold::kButton);
  load(R"([{"name": "Elsewhere"}])");  // the scene changed under the finger
  e.type = SDL_FINGERUP;
  input.handle(e);  // nothing to press, nothing dangling
  EXPECT_EQ(input.holding(3), Hold::kNone);

  e = SDL_Event{};
  e.type = SDL_QUIT;
  input.handle(e);
  EXPECT_TRUE(input.quitRequested());
}

}  // namespace

namespace {

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;  // 0..1 across the screen, from the upper left
  e.tfinger.y = y;
  return e;
}

TEST_F(InputMapperTest, FingersTapDragAndPinchThroughSdlTouchEvents) {
  // A tap on the button presses it.
  input.handle(fingerEvent(SDL_FINGERDOWN, 1, 50.0f / 1280, 670.0f / 720));
  input.handle(fingerEvent(SDL_FINGERUP, 1, 50.0f / 1280, 670.0f / 720));
  EXPECT_EQ(fire().presses(), 1);

  // One finger dragging on the view aims.
  input.handle(fingerEvent(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
  input.handle(fingerEvent(SDL_FINGERMOTION, 2, 0.55f, 0.5f));
  engine.frame();
  EXPECT_GT(engine.input().axis("cam", "Horizontal"), 0);
  EXPECT_FLOAT_EQ(zoom().value, 30);

  // A second finger: spreading the two zooms in, and aims no more.
  input.handle(fingerEvent(SDL_FINGERDOWN, 3, 0.45f, 0.5f));
  const float spread = 0.1f * 1280;  // pixels the first finger moves away
  input.handle(fingerEvent(SDL_FINGERMOTION, 2, 0.65f, 0.5f));
  engine.frame();
  EXPECT_FLOAT_EQ(engine.input().axis("cam", "Horizontal"), 0);
  const float notches = spread * render::InputMapper::kPinchNotchesPerScreenHeight / 720;
  EXPECT_NEAR(zoom().value, 30 - notches * 2.5f, 1e-3f);
  // Pinching back zooms out again.
  input.handle(fingerEvent(SDL_FINGERMOTION, 2, 0.55f, 0.5f));
  EXPECT_NEAR(zoom().value, 30, 1e-3f);

  // Lifting one finger: the other aims again.
  input.handle(fingerEvent(SDL_FINGERUP, 3, 0.45f, 0.5f));
  input.handle(fingerEvent(SDL_FINGERMOTION, 2, 0.6f, 0.5f));
  engine.frame();
  EXPECT_GT(engine.input().axis("cam", "Horizontal"), 0);
}

}  // namespace
