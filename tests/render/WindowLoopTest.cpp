// The windowed loop, run for a few frames under whatever video driver the
// test machine has (SDL's offscreen driver without a display).
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "render/window/WindowLoop.h"

namespace rendertest {

// Runs render::WindowLoop::run on a small scene with a counting component, so the tests can tell
// from outside how many frames ran and which key presses reached them. The fixture loads the scene
// and switches pacing off. Each test then queues SDL events, calls run, and reads the counter, the
// engine clock or the reported window state. Events must be queued before run or from its
// beforeFrame hook, because run returns only when the loop has ended.
class FrameCounter : public platform::Component {
  SNIPER_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  int escapes = 0;
  void update() override {
    ++frames;
    // No key-up is ever sent, yet the first test expects one escape in four frames, so keyDown
    // must report the press itself and not a held key.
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
    // With the fixed step each frame adds kHeadlessFrame to the clock, so four frames give exactly
    // four times that value however fast the machine is.
    options.fixedStep = true;
    // SDL's queue belongs to the process, not to the test, so a quit or key left by an earlier
    // test would otherwise reach this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  rendertest::FrameCounter& counter() { return *get<rendertest::FrameCounter>("/Counter"); }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. The ASSERT leaves only this helper, not the test that called it.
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
  // Only a cap: a loop that missed the quit would still end, and the frame count below would then
  // give it away.
  options.maxFrames = 100;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  std::string error;
  EXPECT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  // The quit is already waiting when the loop starts, so it has to be handled before the first
  // update.
  EXPECT_EQ(counter().frames, 0);

  engine.app().quitRequested = true;
  EXPECT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  // A request made by the game is noticed after a frame has run, hence one update. The counter was
  // still 0 because the scene is not reloaded between the two runs.
  EXPECT_EQ(counter().frames, 1);
}

TEST_F(WindowLoopTest, F11AndAltEnterToggleFullscreenAndTheLoopReportsHowTheWindowWasLeft) {
  struct Case {
    const char* what;
    std::vector<std::pair<SDL_Keycode, Uint16>> keys;
    bool fullscreen;
  };
  const Case cases[] = {
      {"nothing pressed", {}, false},
      {"F11", {{SDLK_F11, KMOD_NONE}}, true},
      {"Alt+Enter", {{SDLK_RETURN, KMOD_LALT}}, true},
      {"F11 twice", {{SDLK_F11, KMOD_NONE}, {SDLK_F11, KMOD_NONE}}, false},
      {"Enter alone", {{SDLK_RETURN, KMOD_NONE}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    options.maxFrames = 3;
    options.beforeFrame = [&](int frame, glm::ivec2) {
      // The keys go in before a single frame. A push in every frame would toggle again each time
      // and hide the result of one press.
      if (frame != 1) return;
      for (const auto& [code, mod] : c.keys) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = code;
        key.key.keysym.mod = mod;
        push(key);
      }
    };
    // Empty until the finished callback runs, so the has_value check also proves that the loop
    // reported at all.
    std::optional<render::WindowState> left;
    options.finished = [&](const render::WindowState& s) { left = s; };
    std::string error;
    ASSERT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->fullscreen, c.fullscreen);
    // The size to come back to is the window's, not the screen's.
    EXPECT_EQ(left->width, 320);
    EXPECT_EQ(left->height, 180);
  }
}

// A host (a page) may hold frames: while mayRunFrame says no the scene is
// drawn as it stands and no game frame runs (the first frame counts as shown
// only once the game drew one); a frame mayDraw refuses after it ran is
// never drawn, so nothing is shown before the host has kept what it changed.
TEST_F(WindowLoopTest, AHostHoldsFramesOrTheirPictures) {
  options.maxFrames = 4;
  int paused = 3, draws = 0, framesAtFirstShown = -1;
  options.mayRunFrame = [&] { return paused-- <= 0; };
  options.afterDraw = [&](int, glm::ivec2) { ++draws; };
  options.firstFrameShown = [&] { framesAtFirstShown = counter().frames; };
  std::string error;
  ASSERT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  EXPECT_EQ(counter().frames, 4);
  EXPECT_EQ(draws, 3 + 4);
  EXPECT_EQ(framesAtFirstShown, 1);

  counter().frames = 0;
  std::vector<int> drawn;
  bool held = false;
  options.mayRunFrame = nullptr;
  options.mayDraw = [&] { return counter().frames != 2 || std::exchange(held, true); };
  options.afterDraw = [&](int frame, glm::ivec2) { drawn.push_back(frame); };
  ASSERT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  EXPECT_EQ(counter().frames, 4);
  EXPECT_EQ(drawn, (std::vector<int>{0, 2, 3}));
}

}  // namespace
