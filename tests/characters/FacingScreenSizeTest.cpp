// The pointer-facing figure reads the pointer against the screen size the
// window reports, so the same spot of a larger window turns it the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/CharacterRotating.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"

namespace {

using platform::Vec2;

float angleBetween(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// A camera 10 m straight above the figure, so screen right is +x and screen
// up is +z whatever the window's size.
struct FacingScreenSize : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  void load() {
    engine.loadSceneFromJson("facing", R"({"objects": [
      {"name": "Cam", "position": [0, 10, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60, "aspect": 1.7777778}]},
      {"name": "Figure", "components": [{"type": "CharacterRotating", "cam": "/Cam", "rotationSpeed": 1000}]}]})");
  }
  float yaw() { return engine.scene()->find("/Figure")->transform().eulerAngles().y; }
};

TEST_F(FacingScreenSize, WithoutAWindowTheScreenIsTheDefaultSize) {
  EXPECT_EQ(engine.input().screenSize(), Vec2(1280, 720));
  engine.input().setScreenSize(Vec2(0, -5));
  EXPECT_EQ(engine.input().screenSize(), Vec2(1, 1)) << "never a zero to divide by";
}

TEST_F(FacingScreenSize, ThePointerIsReadAgainstTheReportedScreen) {
  struct Case {
    const char* what;
    Vec2 screen;
    Vec2 pointer;
    float yaw;
  } cases[] = {
      {"default screen, left of centre", Vec2(1280, 720), Vec2(340, 360), 0.0f},
      {"default screen, right of centre", Vec2(1280, 720), Vec2(940, 360), 180.0f},
      // Right of a 1280-wide centre, yet left of this screen's centre.
      {"large screen, left of centre", Vec2(1920, 1080), Vec2(800, 540), 0.0f},
      {"large screen, above centre", Vec2(1920, 1080), Vec2(960, 900), 90.0f},
      {"small screen, right of centre", Vec2(640, 360), Vec2(600, 180), 180.0f},
  };
  for (const Case& c : cases) {
    load();
    engine.input().setScreenSize(c.screen);
    engine.input().setPointer(c.pointer);
    engine.frame();
    EXPECT_LT(angleBetween(yaw(), c.yaw), 0.5f) << c.what << ": yaw " << yaw();
  }
}

}  // namespace
