// The player's pointer, wheel and keys as the engine sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ConsoleGame.h"
#include "RenderFixture.h"
#include "mission/Player_Controller.h"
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
    for (const char* k : {"a", "space", "escape", "skip"})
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
  // Even steps: a value left between steps (the slider dragged) goes to the
  // step next to the nearest one, and half notches (a smooth wheel) add up.
  zoom().slide(18.3f);
  input.wheel(1);
  EXPECT_FLOAT_EQ(zoom().value, 15);
  input.wheel(0.5f);
  EXPECT_FLOAT_EQ(zoom().value, 15);
  input.wheel(0.5f);
  EXPECT_FLOAT_EQ(zoom().value, 12.5f);
  input.wheel(20);
  EXPECT_FLOAT_EQ(zoom().value, 5);
  zoom().interactable = false;
  input.wheel(-2);
  EXPECT_FLOAT_EQ(zoom().value, 5);
}

// With no zoom to take it, the wheel scrolls the list under the pointer: a
// board's rows and its scroll bar beside them, with a briefing panel on the
// same board, and a dialog of its own beside the board.
TEST(InputMapperWheel, ScrollsTheListUnderThePointerWhenNothingZooms) {
  rendertest::SceneEngine game;
  game.load(R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Board", "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 0], "size": [800, 720]},
       {"type": "Image"}], "children": [
      {"name": "Rows", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 100], "size": [400, 500]},
         {"type": "Image"}], "children": [
        {"name": "Row", "components": [
           {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 400], "size": [400, 100]},
           {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Scroll", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [410, 100], "size": [20, 500]},
         {"type": "Image"}, {"type": "Scrollbar", "direction": 3, "size": 0.25}]},
      {"name": "Briefing", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [500, 100], "size": [280, 500]},
         {"type": "Image"}]}]},
    {"name": "Dialog", "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [900, 100], "size": [300, 300]},
       {"type": "Image"}]}]}])");
  render::InputMapper input{game.engine};
  input.setScreen({1280, 720});
  platform::Scrollbar& bar = *game.get<platform::Scrollbar>("/Canvas/Board/Scroll");
  const float notch = 0.25f / 0.75f / 3.0f;  // a third of the rows shown
  struct Case {
    const char* where;
    Vec2 pixel;  // from the upper left
    float start, notches, expected;
  };
  for (const Case& c : {
           Case{"wheel down over the rows", {200, 200}, 0.0f, -1.0f, notch},
           Case{"wheel up over a row's button", {200, 170}, 0.5f, 1.0f, 0.5f - notch},
           Case{"up at the start stays there", {200, 400}, 0.0f, 3.0f, 0.0f},
           Case{"down past the end stops there", {200, 400}, 0.9f, -10.0f, 1.0f},
           Case{"over the board's briefing", {600, 300}, 0.0f, -2.0f, 2 * notch},
           Case{"over a dialog beside the board", {1000, 500}, 0.0f, -1.0f, 0.0f},
           Case{"over nothing", {1240, 40}, 0.0f, -1.0f, 0.0f},
       }) {
    SCOPED_TRACE(c.where);
    bar.value = c.start;
    input.pointerMove(render::InputMapper::kMouse, c.pixel);
    input.wheel(c.notches);
    EXPECT_NEAR(bar.value, c.expected, 1e-5f);
  }
  // A list that shows all its rows does not move.
  bar.size = 1;
  bar.value = 0;
  input.pointerMove(render::InputMapper::kMouse, {200, 200});
  input.wheel(-1);
  EXPECT_FLOAT_EQ(bar.value, 0);
}

// A finger on a list's row that moves along the list drags it, as a phone's
// list is dragged, and the row is not pressed; a tap that barely moves still
// presses it, and a button past the list's ends (the board's START) never
// drags it. The rows under the finger move as far as the finger.
TEST(InputMapperListDrag, ADragStartingOnARowMovesTheListNotTheRow) {
  rendertest::SceneEngine game;
  game.load(R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Board", "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 0], "size": [800, 720]},
       {"type": "Image"}], "children": [
      {"name": "Rows", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 100], "size": [400, 500]}],
       "children": [
        {"name": "Row", "components": [
           {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 300], "size": [400, 100]},
           {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Scroll", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [410, 100], "size": [20, 500]},
         {"type": "Image"}, {"type": "Scrollbar", "direction": 3, "size": 0.25}]},
      {"name": "Start", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [500, 20], "size": [200, 60]},
         {"type": "Image"}, {"type": "Button"}]}]}]}])");
  render::InputMapper input{game.engine};
  input.setScreen({1280, 720});
  platform::Scrollbar& bar = *game.get<platform::Scrollbar>("/Canvas/Board/Scroll");
  platform::Button& row = *game.get<platform::Button>("/Canvas/Board/Rows/Row");
  platform::Button& start = *game.get<platform::Button>("/Canvas/Board/Start");
  // 500 units of track, a quarter shown: the rows travel 1500 units over the range.
  const float perUnit = 1.0f / 1500.0f;
  struct Case {
    const char* what;
    int64_t id;
    Vec2 from;       // pixels from the upper left
    float up;        // how far the pointer moves up (down when negative)
    float value;     // the bar before
    float expected;  // and after
    int rowPresses, startPresses;
  };
  for (const Case& c : {
           Case{"a finger on the row moved up drags the rows up", 3, {200, 300}, 150, 0.0f, 150 * perUnit, 0, 0},
           Case{"moved down, back towards the start", 3, {200, 300}, -150, 0.5f, 0.5f - 150 * perUnit, 0, 0},
           Case{"down at the start stays there", 3, {200, 300}, -150, 0.0f, 0.0f, 0, 0},
           Case{"a tap that moves a little presses the row", 3, {200, 300}, 8, 0.3f, 0.3f, 1, 0},
           Case{"the mouse drags the list too", render::InputMapper::kMouse, {200, 300}, 150, 0.2f, 0.2f + 150 * perUnit, 0, 0},
           Case{"a drag from START below the list moves nothing", 3, {600, 670}, 150, 0.2f, 0.2f, 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    bar.value = c.value;
    const int rowBefore = row.presses(), startBefore = start.presses();
    input.pointerDown(c.id, c.from);
    for (int step = 1; step <= 5; ++step) input.pointerMove(c.id, c.from - Vec2(0, c.up * float(step) / 5));
    EXPECT_FALSE(row.held && std::abs(c.up) > 20) << "the row still looks held while the list is dragged";
    input.pointerUp(c.id, c.from - Vec2(0, c.up));
    EXPECT_NEAR(bar.value, c.expected, 1e-4f);
    EXPECT_EQ(row.presses() - rowBefore, c.rowPresses);
    EXPECT_EQ(start.presses() - startBefore, c.startPresses);
  }
}

TEST_F(InputMapperTest, TheRightButtonHoldsTheScopeUpAtTheZoomLastHeld) {
  input.allowCapture(false);
  const auto button = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_RIGHT;
    input.handle(e);
  };
  button(SDL_MOUSEBUTTONDOWN);
  EXPECT_TRUE(input.holdingScope());
  EXPECT_FLOAT_EQ(zoom().value, 17.5f);  // half way at first
  input.wheel(2);
  button(SDL_MOUSEBUTTONUP);
  EXPECT_FALSE(input.holdingScope());
  EXPECT_FLOAT_EQ(zoom().value, 30);
  button(SDL_MOUSEBUTTONDOWN);
  EXPECT_FLOAT_EQ(zoom().value, 12.5f);
  // Leaving the window while it is held lets the scope down.
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handle(away);
  EXPECT_FALSE(input.holdingScope());
  EXPECT_FLOAT_EQ(zoom().value, 30);
}

// A captured pointer (SDL's relative mouse, a browser's pointer lock) aims
// by its moves alone: SDL's position then is its own sum of the moves, held
// inside the window, so a drag read from it would stop at the edge. Each
// step is an event in and the turn the "cam" pad gets out, in screen pixels
// (right and up positive).
TEST_F(InputMapperTest, ACapturedPointerAimsByItsMovesWithOrWithoutTheLeftButton) {
  engine.input().pad("cam").sensitivity = 1;
  bool lockGranted = true;
  std::vector<bool> asked;
  input.captureWith([&](bool on) {
    asked.push_back(on);
    return on && lockGranted;
  });
  enum Kind { kMove, kLeftDown, kLeftUp, kRightDown, kRightUp };
  struct Step {
    Kind kind;
    int x, y, xrel, yrel;  // window units from the upper left
    float turnX, turnY;
    bool captured;
  };
  const auto event = [](const Step& s) {
    SDL_Event e{};
    if (s.kind == kMove) {
      e.type = SDL_MOUSEMOTION;
      e.motion = SDL_MouseMotionEvent{SDL_MOUSEMOTION, 0, 0, 0, 0, s.x, s.y, s.xrel, s.yrel};
    } else {
      e.type = s.kind == kLeftDown || s.kind == kRightDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.type = e.type;
      e.button.button = s.kind == kLeftDown || s.kind == kLeftUp ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
      e.button.x = s.x;
      e.button.y = s.y;
    }
    return e;
  };
  const auto run = [&](const std::vector<Step>& steps, float pixelsPerUnit) {
    input.setScreen({1280, 720}, pixelsPerUnit);
    const float unit = render::InputMapper::kPadUnitsPerScreenHeight / 720;
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i << " at " << pixelsPerUnit << " pixels a unit");
      input.handle(event(steps[i]));
      engine.frame();
      EXPECT_NEAR(engine.input().axis("cam", "Horizontal"), steps[i].turnX * unit, 1e-4f);
      EXPECT_NEAR(engine.input().axis("cam", "Vertical"), steps[i].turnY * unit, 1e-4f);
      EXPECT_EQ(input.captured(), steps[i].captured);
    }
  };
  // Free: a left drag on the view follows the position, the moves unread.
  // Captured: the moves aim, with no button and with the left one down,
  // though SDL's position stands at the window's edge; once freed again
  // a drag goes on from SDL's last position without a jump.
  const std::vector<Step> steps = {
      {kLeftDown, 640, 360, 0, 0, 0, 0, false},
      {kMove, 650, 355, 99, 99, 10, 5, false},
      {kLeftUp, 650, 355, 0, 0, 0, 0, false},
      {kRightDown, 650, 355, 0, 0, 0, 0, true},
      {kMove, 1279, 355, 30, -12, 30, 12, true},
      {kMove, 1279, 355, 25, 8, 25, -8, true},
      {kLeftDown, 1279, 355, 0, 0, 0, 0, true},
      {kMove, 1279, 0, 40, -20, 40, 20, true},
      {kMove, 1279, 0, -7, 3, -7, -3, true},
      {kRightUp, 1279, 0, 0, 0, 0, 0, false},
      {kMove, 1270, 4, -9, 4, -9, -4, false},
      {kLeftUp, 1270, 4, 0, 0, 0, 0, false},
  };
  run(steps, 1);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  // On a screen of two pixels a unit every move counts twice.
  std::vector<Step> doubled = steps;
  for (Step& s : doubled) s.turnX *= 2, s.turnY *= 2;
  run(doubled, 2);

  // A pointer left free (the lock refused) drags by its position as before,
  // and touches that SDL also reports as a mouse never aim twice.
  lockGranted = false;
  input.setScreen({1280, 720}, 1);
  run({{kRightDown, 640, 360, 0, 0, 0, 0, false},
       {kMove, 700, 300, 60, -60, 0, 0, false},
       {kLeftDown, 700, 300, 0, 0, 0, 0, false},
       {kMove, 710, 290, 60, -60, 10, 10, false},
       {kRightUp, 710, 290, 0, 0, 0, 0, false},
       {kLeftUp, 710, 290, 0, 0, 0, 0, false}},
      1);
  lockGranted = true;
  input.handle(event({kRightDown, 0, 0, 0, 0, 0, 0, true}));
  SDL_Event touch = event({kMove, 0, 0, 50, 50, 0, 0, false});
  touch.motion.which = SDL_TOUCH_MOUSEID;
  input.handle(touch);
  engine.frame();
  EXPECT_TRUE(input.captured());
  EXPECT_FLOAT_EQ(engine.input().axis("cam", "Horizontal"), 0);
}

// Through the scope a mouse pixel moves the picture by about a pixel at
// every zoom: a point at the middle of the view, after the turn a 100 pixel
// drag makes, is seen 100 pixels away. At the hip the drag keeps its
// sensitivity-set pace.
TEST(InputMapperAim, APixelOfDragMovesThePictureByAPixelAtEveryZoom) {
  struct Case {
    float fieldOfView, sensitivity;
    float pixelsSeen;  // how far the middle point moves for a 100 pixel drag
  };
  const float hip = 100.0f / 720 * render::InputMapper::kPadUnitsPerScreenHeight * 5.0f;  // degrees turned at the hip
  const Case cases[] = {
      {5, 0.75f, 100},  {8, 0.75f, 100},  {12.5f, 0.75f, 100}, {17.5f, 0.75f, 100},
      {25, 0.75f, 100}, {30, 0.75f, 100}, {30, 2.0f, 100},
      {57, 5.0f, 360 * std::tan(glm::radians(hip)) / std::tan(glm::radians(28.5f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field of view " << c.fieldOfView << ", sensitivity " << c.sensitivity);
    rendertest::SceneEngine game;
    game.load(R"([{"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": )" +
              std::to_string(c.fieldOfView) + "}]}]");
    render::InputMapper input{game.engine};
    input.setScreen({1280, 720});
    game.engine.input().pad("cam").sensitivity = c.sensitivity;
    input.pointerDown(render::InputMapper::kMouse, Vec2(640, 360));
    input.pointerMove(render::InputMapper::kMouse, Vec2(690, 360));
    input.pointerMove(render::InputMapper::kMouse, Vec2(740, 360));
    game.engine.frame();
    // The rifle turns by the pad's axis in degrees (yaw plus the horizontal axis).
    const float turned = game.engine.input().axis("cam", "Horizontal");
    const float seen = 360 * std::tan(glm::radians(turned)) / std::tan(glm::radians(c.fieldOfView * 0.5f));
    EXPECT_NEAR(seen, c.pixelsSeen, c.pixelsSeen * 0.01f);
  }
}

// A press on the view, and Space, also go down as "skip" (the bullet
// camera's flight reads it); a press on a control or a panel does not.
TEST_F(InputMapperTest, APressOnTheViewAndSpaceAlsoSkip) {
  load(R"([{"name": "Probe", "components": [{"type": "RenderKeyProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Fire", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100]},
         {"type": "Image"}, {"type": "Button"}]}]}])");
  const auto seen = [&] { return get<rendertest::KeyProbe>("/Probe")->seen; };
  struct Case {
    const char* what;
    Vec2 at;  // from the lower left
    std::vector<std::string> keys;
  } cases[] = {
      {"a press on the view", {640, 360}, {"skip"}},
      {"a press on the fire button", {50, 50}, {}},
  };
  for (const Case& c : cases) {
    get<rendertest::KeyProbe>("/Probe")->seen.clear();
    input.pointerDown(render::InputMapper::kMouse, px(c.at.x, c.at.y));
    input.pointerUp(render::InputMapper::kMouse, px(c.at.x, c.at.y));
    engine.frame();
    EXPECT_EQ(seen(), c.keys) << c.what;
  }
  get<rendertest::KeyProbe>("/Probe")->seen.clear();
  input.key(SDLK_SPACE);
  engine.frame();
  EXPECT_EQ(seen(), (std::vector<std::string>{"space", "skip"}));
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

// Which hand acted last, for hints that say "tap" or "click": a finger's
// events say touch; a mouse's and a key's say not, except the mouse events
// SDL makes up from a finger.
TEST_F(InputMapperTest, TheLastDeviceUsedIsKeptForHints) {
  const auto mouse = [](Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    if (type == SDL_MOUSEMOTION) e.motion.which = which;
    else if (type == SDL_MOUSEWHEEL) e.wheel.which = which;
    else e.button.which = which;
    return e;
  };
  SDL_Event keyDown{};
  keyDown.type = SDL_KEYDOWN;
  keyDown.key.keysym.sym = SDLK_SPACE;
  struct Case {
    SDL_Event event;
    bool touch;
  };
  const Case cases[] = {
      {fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f), true},
      {mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID), true},
      {mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), true},
      {fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f), true},
      {mouse(SDL_MOUSEMOTION, 0), false},
      {fingerEvent(SDL_FINGERMOTION, 2, 0.5f, 0.5f), true},
      {keyDown, false},
      {fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f), true},
      {mouse(SDL_MOUSEBUTTONDOWN, 0), false},
      {fingerEvent(SDL_FINGERDOWN, 4, 0.5f, 0.5f), true},
      {mouse(SDL_MOUSEWHEEL, 0), false},
  };
  EXPECT_FALSE(engine.input().usingTouch()) << "a mouse until a finger is seen";
  for (size_t i = 0; i < std::size(cases); ++i) {
    input.handle(cases[i].event);
    engine.frame();
    EXPECT_EQ(engine.input().usingTouch(), cases[i].touch) << "event " << i;
  }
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

namespace {

// The whole way on the game's own mission: scoped in at 4x and 10x, a press
// in the middle of the view, where the scope's picture and the crosshair lie,
// reaches the aiming pad and a 100 pixel drag turns the rifle so the
// picture follows the pointer.
TEST(MissionAim, ADragThroughTheScopeTurnsTheRifle) {
  for (const float zoom : {20.0f, 5.0f}) {
    SCOPED_TRACE(testing::Message() << "zoom slider " << zoom);
    rendertest::ConsoleGame game;
    ASSERT_TRUE(game.run(std::string(rendertest::kReturning) + "pref currentmission = 1\nload Mission\nframes 3\n" +
                         "slider /HudCanvas/Controls/Zoom " + std::to_string(zoom) + "\nseconds 1\n" +
                         "expect active /HudCanvas/Scope/ScopeOverlay == true\n"));
    render::InputMapper input{game.engine()};
    input.setScreen({1280, 720});
    platform::SceneObject& rig = game.scene().componentsOfType<game::Player_Controller>().front()->object();
    const float yawBefore = rig.transform().localEulerAngles().y;
    input.pointerDown(render::InputMapper::kMouse, Vec2(640, 360));
    EXPECT_EQ(input.holding(render::InputMapper::kMouse), Hold::kView);
    input.pointerMove(render::InputMapper::kMouse, Vec2(740, 360));
    game.engine().frame();
    const float turned = rig.transform().localEulerAngles().y - yawBefore;
    const float seen = 360 * std::tan(glm::radians(turned)) / std::tan(glm::radians(zoom * 0.5f));
    EXPECT_NEAR(seen, 100, 3);
  }
}

}  // namespace
