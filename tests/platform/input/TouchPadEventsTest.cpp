// The drag-end event of a touch pad: one call per drag, in the first frame
// after the drag, and none for frames without one or for another pad.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/input/TouchPadEvents.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Button.h"

namespace {

struct TouchPadEventsTest : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  void SetUp() override {
    engine.loadSceneFromJson("pad", R"({"objects": [
      {"name": "Counter", "components": [{"type": "Button"}]},
      {"name": "Touch", "components": [{"type": "TouchPadEvents", "pad": "cam",
        "onDragEnd": [{"target": "/Counter", "operation": "Press"}]}]}]})");
  }
  int ends() { return engine.scene()->find("/Counter")->getComponent<platform::Button>()->presses(); }
};

TEST_F(TouchPadEventsTest, OneCallInTheFrameAfterEachDrag) {
  // Per frame: 'c' drags the "cam" pad, 'r' drags the "rot" pad, '.' no drag.
  struct Case {
    const char* frames;
    int ends;
  } cases[] = {
      {"....", 0}, {"c", 0}, {"c.", 1}, {"ccc.", 1}, {"c.c.", 2}, {"c..c", 1}, {"rr.r.", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const char* f = c.frames; *f; ++f) {
      if (*f == 'c') engine.input().setPadAxes("cam", 0.0f, -0.3f);
      if (*f == 'r') engine.input().setPadAxes("rot", 0.4f, 0.0f);
      engine.frame();
    }
    EXPECT_EQ(ends(), c.ends) << c.frames;
  }
}

TEST_F(TouchPadEventsTest, SwitchedOffMidDragItForgetsTheDrag) {
  engine.input().setPadAxes("cam", 1.0f, 0.0f);
  engine.frame();
  platform::SceneObject* touch = engine.scene()->find("/Touch");
  touch->setActive(false);
  engine.frame();
  touch->setActive(true);
  engine.frames(3);
  EXPECT_EQ(ends(), 0);
}

}  // namespace
