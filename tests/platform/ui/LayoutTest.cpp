// The 2D layer's layout: rectangles follow their anchors through the parent
// chain at any canvas size, and a press goes to the topmost control.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

using platform::Rect;
using platform::UiRect;
using platform::Vec2;

namespace {

struct Layout : ::testing::Test, widgettest::WidgetEngine {};

TEST_F(Layout, RectanglesFollowTheirAnchorsAtTwoCanvasSizes) {
  load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
    {"name": "Centre", "components": [{"type": "UiRect", "position": [10, -20]}]},
    {"name": "TopRight", "components": [{"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
      "pivot": [1, 1], "position": [-10, -10], "size": [200, 50]}]},
    {"name": "Strip", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0],
      "pivot": [0.5, 0], "position": [0, 10], "size": [-20, 80]}]},
    {"name": "Box", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "position": [100, 100], "size": [400, 200]}], "children": [
      {"name": "Inner", "components": [{"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
        "size": [50, -20]}]},
      {"name": "Group", "children": [
        {"name": "Deep", "components": [{"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
          "size": [50, -20]}]}]}]}]}])");
  struct Case {
    const char* path;
    Vec2 canvas;
    Rect expected;
  };
  const Vec2 wide{1280, 720}, square{800, 600};
  const Case cases[] = {
      {"/Canvas", wide, {{0, 0}, {1280, 720}}},
      {"/Canvas/Centre", wide, {{600, 290}, {700, 390}}},
      {"/Canvas/Centre", square, {{360, 230}, {460, 330}}},
      {"/Canvas/TopRight", wide, {{1070, 660}, {1270, 710}}},
      {"/Canvas/TopRight", square, {{590, 540}, {790, 590}}},
      {"/Canvas/Strip", wide, {{10, 10}, {1270, 90}}},
      {"/Canvas/Strip", square, {{10, 10}, {790, 90}}},
      {"/Canvas/Box", square, {{100, 100}, {500, 300}}},
      {"/Canvas/Box/Inner", wide, {{275, 110}, {325, 290}}},
      {"/Canvas/Box/Group/Deep", square, {{275, 110}, {325, 290}}},  // the plain group is skipped
  };
  for (const Case& c : cases) {
    const Rect r = get<UiRect>(c.path)->screenRect(c.canvas);
    EXPECT_EQ(r, c.expected) << c.path << " at " << c.canvas.x << "x" << c.canvas.y << ": (" << r.min.x << ", "
                             << r.min.y << ") - (" << r.max.x << ", " << r.max.y << ")";
  }
}

// Panels under a stack that are shown together sit one below another; a
// hidden one takes no room, and the first shown keeps its own place.
TEST_F(Layout, AStackPutsItsShownPanelsOneBelowAnother) {
  const char* panel = R"("components": [{"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
      "position": [0, -80], "size": [560, 70]}])";
  load(std::string(R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
    {"name": "Hints", "components": [{"type": "UiStack", "spacing": 8}, {"type": "UiRect", "anchorMin": [0, 0],
      "anchorMax": [1, 1], "size": [0, 0]}], "children": [
      {"name": "A", "active": false, )") + panel + R"(},
      {"name": "B", )" + panel + R"(},
      {"name": "C", "active": false, )" + panel + R"(},
      {"name": "D", )" + panel + R"(}]},
    {"name": "Loose", "children": [{"name": "E", )" + panel + R"(}]}]}])");
  const Vec2 canvas{1280, 720};
  const auto rect = [&](const char* path) { return get<UiRect>(path)->screenRect(canvas); };
  EXPECT_EQ(rect("/Canvas/Hints/B"), (Rect{{360, 605}, {920, 675}})) << "the first shown keeps its place";
  EXPECT_EQ(rect("/Canvas/Hints/D"), (Rect{{360, 527}, {920, 597}})) << "the next one 8 below it";
  EXPECT_EQ(rect("/Canvas/Loose/E"), rect("/Canvas/Hints/B")) << "no stack, no shift";
  find("/Canvas/Hints/A")->setActive(true);
  EXPECT_EQ(rect("/Canvas/Hints/A"), (Rect{{360, 605}, {920, 675}}));
  EXPECT_EQ(rect("/Canvas/Hints/B"), (Rect{{360, 527}, {920, 597}}));
  EXPECT_EQ(rect("/Canvas/Hints/D"), (Rect{{360, 449}, {920, 519}}));
}

TEST_F(Layout, CanvasScaleFitsTheReferenceByTheShorterSide) {
  platform::Canvas c;
  EXPECT_FLOAT_EQ(c.scaleFactor({1280, 720}), 1.0f);
  EXPECT_FLOAT_EQ(c.scaleFactor({2560, 1440}), 2.0f);
  EXPECT_FLOAT_EQ(c.scaleFactor({2560, 720}), 1.0f);  // 32:9 adds room at the sides
  EXPECT_EQ(c.canvasSize({2560, 1440}), Vec2(1280, 720));
  // Every shape keeps the whole reference rectangle on screen.
  for (const Vec2 screen : {Vec2(1024, 768), Vec2(1600, 720), Vec2(2520, 1080), Vec2(720, 1600)}) {
    const Vec2 size = c.canvasSize(screen);
    EXPECT_GE(size.x, 1280 - 0.01f) << screen.x << "x" << screen.y;
    EXPECT_GE(size.y, 720 - 0.01f) << screen.x << "x" << screen.y;
    EXPECT_TRUE(size.x < 1280.01f || size.y < 720.01f) << "one side matches the reference";
  }
  EXPECT_FLOAT_EQ(c.scaleFactor({0, 0}), 1.0f);  // a minimised window must not divide by zero
}

// Corner-anchored boxes: {x, y, w, h} from the lower left of the canvas.
std::string box(const char* name, int x, int y, int w, int h, const std::string& components,
                const std::string& extra = "") {
  return R"({"name": ")" + std::string(name) + R"(" )" + extra + R"(, "components": [)" + components +
         R"(, {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " +
         std::to_string(h) + "]}]";
}
const std::string kButton = R"({"type": "Button"})";

struct HitTesting : Layout {
  void SetUp() override {
    const std::string fullScreen =
        R"({"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]})";
    load("[" +
         // Listed first, drawn last: its sorting order puts it on top.
         std::string(R"({"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [)") +
         box("Top", 1100, 600, 100, 100, kButton) + "}]}," +
         R"({"name": "Back", "components": [{"type": "Canvas"}], "children": [)" +
         R"({"name": "Wide", "components": [{"type": "Button"}, )" + fullScreen + "]}," +
         box("A", 100, 100, 200, 100, kButton) + "}," + box("B", 250, 150, 200, 100, kButton) + "}," +
         box("Parent", 600, 100, 200, 200, kButton) + R"(, "children": [)" +
         box("Icon", 10, 10, 50, 50, R"({"type": "Image"})") + "}," +
         box("Label", 100, 100, 50, 50, R"({"type": "Text"})") + "}]}," +
         box("Locked", 900, 100, 100, 100, R"({"type": "Button", "interactable": false})") + "}," +
         box("Deco", 100, 400, 100, 100, R"({"type": "Image", "raycastTarget": false})") + "}," +
         box("Cover", 100, 100, 400, 200, R"({"type": "Image"}, {"type": "AnimatedPanel", "duration": 0.25})",
             R"(, "active": false)") + R"(, "children": [)" +
         box("Close", 0, 0, 50, 50, kButton) + "}]}]}," +
         // A camera canvas sorts under every screen overlay, whatever its order.
         R"({"name": "Under", "components": [{"type": "Canvas", "renderMode": 1, "sortingOrder": 100}], "children": [)" +
         box("Low", 1000, 500, 280, 220, kButton) + "}]}," +
         R"({"name": "World", "components": [{"type": "Canvas", "renderMode": 2}], "children": [)" +
         R"({"name": "InWorld", "components": [{"type": "Button"}, )" + fullScreen + "]}]}]");
  }
  std::string hitAt(float x, float y) const {
    platform::SceneObject* o = platform::hitTest(*engine.scene(), {x, y}, {1280, 720});
    return o ? o->path() : "none";
  }
  struct Case {
    float x, y;
    const char* expected;
  };
  void expectHits(std::initializer_list<Case> cases) const {
    for (const Case& c : cases) EXPECT_EQ(hitAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
};

TEST_F(HitTesting, TheTopmostControlTakesThePress) {
  expectHits({
      {150, 120, "/Back/A"},
      {275, 175, "/Back/B"},       // later sibling over the earlier one
      {400, 240, "/Back/B"},
      {630, 130, "/Back/Parent"},  // the icon passes the press to its button
      {720, 220, "/Back/Parent"},  // a text does not catch presses
      {950, 150, "none"},          // a locked button swallows the press
      {150, 450, "/Back/Wide"},    // a decoration that does not catch presses
      {1150, 650, "/Front/Top"},   // the canvas sorted on top
      {1050, 550, "/Back/Wide"},   // overlays cover camera canvases
      {5, 5, "/Back/Wide"},
      {-1, 5, "none"},
  });
}

TEST_F(HitTesting, ACoveringPanelSwallowsPressesExceptOnItsOwnControls) {
  find("/Back/Cover")->setActive(true);
  expectHits({{150, 180, "none"}, {275, 175, "none"}, {120, 120, "/Back/Cover/Close"}, {700, 200, "/Back/Parent"}});
}

TEST_F(HitTesting, APanelFadingOutLetsPressesThroughToWhatIsUnder) {
  // A close then a quick press on the menu behind: the press is the menu's,
  // not swallowed by the panel still fading away.
  auto* cover = get<platform::AnimatedPanel>("/Back/Cover");
  cover->show();
  engine.frame();
  expectHits({{150, 180, "none"}, {120, 120, "/Back/Cover/Close"}});  // opening: it covers at once
  engine.frames(12);
  cover->hide();
  engine.frame();
  ASSERT_TRUE(find("/Back/Cover")->activeSelf());
  expectHits({{150, 180, "/Back/A"}, {120, 120, "/Back/A"}});
  cover->show();  // turned back while fading: it covers again
  expectHits({{150, 180, "none"}, {120, 120, "/Back/Cover/Close"}});
}

TEST_F(HitTesting, SwitchedOffControlsAndCanvasesLetPressesThrough) {
  get<platform::Button>("/Back/A")->setEnabled(false);  // no control: the press reaches the one below
  get<platform::Button>("/Back/Wide")->interactable = false;
  expectHits({{150, 120, "none"}, {5, 5, "none"}});
  find("/Back")->setActive(false);
  expectHits({{1050, 550, "/Under/Low"}, {150, 120, "none"}});
}

}  // namespace
