// screen-rect and screen-point: where a real pointer has to go, in the
// screen's pixels from the upper left, for the screen size the game lays out
// for (a canvas scaled up on a bigger screen, y turned downwards).
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "app/console/Console.h"
#include "platform/Engine.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 90, "aspect": 1.7777778}]},
  {"name": "Ahead", "position": [0, 0, 10]},
  {"name": "Behind", "position": [0, 0, -5]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
    {"name": "Corner", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "position": [100, 50], "size": [200, 80]}], "children": [
      {"name": "Inner", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20]}]}
    ]}
  ]},
  {"name": "Board", "components": [{"type": "Canvas", "renderMode": 2}, {"type": "UiRect"}], "children": [
    {"name": "Sign", "components": [{"type": "UiRect"}]}
  ]}
]})";

class ScreenCommandsTest : public ::testing::Test {
 protected:
  ScreenCommandsTest() {
    app::SessionOptions o;
    o.dataDir = SNIPER_TEST_FIXTURES "/console";
    session_ = std::make_unique<app::GameSession>(o);
    session_->engine().loadSceneFromJson("Screen", kScene, 0);
  }

  // What the reading prints, or its failure.
  std::string read(const std::string& line) {
    std::ostringstream out, err;
    app::Console console(*session_, out, err);
    console.runLine(line, 1);
    return console.failures() ? err.str() : out.str();
  }

  std::unique_ptr<app::GameSession> session_;
};

TEST_F(ScreenCommandsTest, WidgetRectanglesInScreenPixelsAtEveryScreenSize) {
  struct Case {
    platform::Vec2 screen;
    const char* widget;
    const char* rect;
  } cases[] = {
      {{1280, 720}, "/Canvas/Corner", "100 590 200 80\n"},
      {{1280, 720}, "/Canvas/Corner/Inner", "110 600 180 60\n"},
      // The canvas scales by 1.5; the corner stays anchored to the lower left.
      {{1920, 1080}, "/Canvas/Corner", "150 885 300 120\n"},
      // A wider screen only adds room: the same scale as its height says.
      {{1000, 360}, "/Canvas/Corner", "50 295 100 40\n"},
  };
  for (const Case& c : cases) {
    session_->engine().input().setScreenSize(c.screen);
    EXPECT_EQ(read(std::string("screen-rect ") + c.widget), c.rect) << c.widget << " on " << c.screen.x;
  }
  EXPECT_NE(read("screen-rect /Ahead").find("is not laid out on a canvas"), std::string::npos);
  EXPECT_NE(read("screen-rect /Board/Sign").find("on a canvas in the 3D scene"), std::string::npos);
}

TEST_F(ScreenCommandsTest, PointsThroughTheMainCameraInScreenPixels) {
  session_->engine().input().setScreenSize({1280, 720});
  EXPECT_EQ(read("screen-point /Ahead"), "640 360\n");
  // A point of the object's own space: half the view's height above the middle.
  EXPECT_EQ(read("screen-point /Ahead 0 5 0"), "640 180\n");
  EXPECT_EQ(read("screen-point /Ahead 0 -2.5 0"), "640 450\n");
  EXPECT_EQ(read("screen-point /Ahead 5 0 0"), "820 360\n");
  EXPECT_NE(read("screen-point /Behind").find("behind the camera"), std::string::npos);
  EXPECT_NE(read("screen-point /Ahead 0 up 0").find("three numbers"), std::string::npos);
  EXPECT_NE(read("screen-point /Ahead 0 5").find("expected: screen-point OBJ [X Y Z]"), std::string::npos);
}

}  // namespace
