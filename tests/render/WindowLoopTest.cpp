// The windowed loop, run for a few frames under whatever video driver the
// test machine has (SDL's offscreen driver without a display).
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "render/WindowLoop.h"

namespace rendertest {

class FrameCounter : public platform::Component {
  SNIPER_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  int escapes = 0;
  void update() override {
    ++frames;
    if (engine().input().keyDown("escape")) ++escapes;
  }
};
SNIPER_DEFINE_TYPE(FrameCounter, "RenderFrameCounter", [](auto&) {})

}  // namespace rendertest

namespace {

struct WindowLoopTest : ::testing::Test, rendertest::SceneEngine {
  render::WindowLoopOptions options;
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    load(R"([{"name": "Counter", "components": [{"type": "RenderFrameCounter"}]},
             {"name": "Cam", "components": [{"type": "Camera"}]}])");
    engine.app().targetFrameRate = -1;  // no pacing in a test
    engine.app().vSyncCount = 0;
    options.window.width = 320;
    options.window.height = 180;
    options.fixedStep = true;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  rendertest::FrameCounter& counter() { return *get<rendertest::FrameCounter>("/Counter"); }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(WindowLoopTest, RunsTheFramesAskedAndFeedsTheKeysPressed) {
  options.maxFrames = 4;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  std::string error;
  ASSERT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  EXPECT_EQ(counter().frames, 4);
  EXPECT_EQ(counter().escapes, 1);
  EXPECT_NEAR(engine.time().time, 4 * platform::Time::kHeadlessFrame, 1e-6);
}

TEST_F(WindowLoopTest, ClosingTheWindowOrQuittingTheGameEndsTheLoop) {
  options.maxFrames = 100;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  std::string error;
  EXPECT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  EXPECT_EQ(counter().frames, 0);

  engine.app().quitRequested = true;
  EXPECT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  EXPECT_EQ(counter().frames, 1);
}

}  // namespace
