// Timed routines: when they run, what freezes them, what ends them.
#include <gtest/gtest.h>

#include "CoreFixture.h"

using coretest::Log;
using platform::NextFrame;
using platform::Routine;
using platform::Wait;

namespace {

// Leaves one mark before, between and after the two kinds of wait, so the log tells how far the
// routine has come.
Routine steps(float wait) {
  Log::add("begin");
  co_await Wait(wait);
  Log::add("after wait");
  co_await NextFrame();
  Log::add("after frame");
}

// Has no end of its own: only stopping it or the loss of its object ends it. The first tick comes
// after a wait, so starting it logs nothing.
Routine forever() {
  for (;;) {
    co_await NextFrame();
    Log::add("tick");
  }
}

// Deactivation ends an object's routines, but a coroutine cannot be cut off in the middle of a
// step, so the line after setActive still runs.
Routine switchOwnObjectOff(platform::SceneObject* o) {
  co_await NextFrame();
  o->setActive(false);
  Log::add("still running until the next wait");
  co_await NextFrame();
  Log::add("never");
}

struct Routines : ::testing::Test {
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  coretest::Recorder* r = nullptr;
  void SetUp() override {
    engine.loadSceneFromJson("s", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
    r = engine.scene()->find("/A")->getComponent<coretest::Recorder>();
    // Gets the Recorder's first start out of the way, so each test begins from a running scene
    // with an empty log.
    engine.frame();
    Log::take();
  }
  // Also empties the log, so tests call it without using the result to drop the lines so far.
  std::vector<std::string> routineLines() {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the beginning, which filters out the Recorder's own
    // hook lines; its default label is "r".
    for (auto& l : Log::take())
      if (l.rfind("r.", 0) != 0) out.push_back(l);
    return out;
  }
};

TEST_F(Routines, RunAtOnceThenResumeWhenTheScaledWaitEnds) {
  r->startRoutine(steps(0.1f));
  EXPECT_EQ(routineLines(), std::vector<std::string>{"begin"});
  engine.frames(3);  // 0.075 s
  EXPECT_TRUE(routineLines().empty());
  engine.frame();  // 0.1 s
  EXPECT_EQ(routineLines(), std::vector<std::string>{"after wait"});
  // NextFrame costs one whole frame of its own: "after frame" did not appear in the frame that
  // ended the timed wait.
  engine.frame();
  EXPECT_EQ(routineLines(), std::vector<std::string>{"after frame"});
}

TEST_F(Routines, TimeScaleZeroFreezesWaitsButNotFrameWaits) {
  r->startRoutine(steps(0.05f));
  r->startRoutine(forever());
  engine.time().timeScale = 0.0f;
  routineLines();
  // Scaled time stands still, so the 0.05 s wait gets no nearer to its end, while the frame wait
  // resumes 100 times.
  engine.frames(100);
  auto lines = routineLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "after wait"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "tick"), 100);
  engine.time().timeScale = 1.0f;
  // Two frames of 0.025 s add up to the 0.05 s wait, which had used up nothing during the freeze.
  engine.frames(2);
  lines = routineLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "after wait"), 1);
}

TEST_F(Routines, AZeroWaitStillWaitsForTheNextFrame) {
  r->startRoutine(steps(0.0f));
  routineLines();
  engine.frame();
  EXPECT_EQ(routineLines(), std::vector<std::string>{"after wait"});
}

TEST_F(Routines, EndWithTheirObject) {
  const auto h = r->startRoutine(forever());
  engine.frame();
  EXPECT_TRUE(r->isRunning(h));
  // Ends the routine immediately, with no frame in between.
  r->object().setActive(false);
  EXPECT_FALSE(r->isRunning(h));
  // Active again for two reasons: to show that the old routine stays dead, and because an inactive
  // object could not start the next one.
  r->object().setActive(true);
  routineLines();
  engine.frames(3);
  EXPECT_TRUE(routineLines().empty());  // not resumed by reactivation

  const auto h2 = r->startRoutine(forever());
  r->object().destroy();
  engine.frame();
  EXPECT_FALSE(engine.scene()->routines().running(h2));
  // A count of zero shows that nothing is left behind, neither the routine of the destroyed object
  // nor the earlier one.
  EXPECT_EQ(engine.scene()->routines().runningCount(), 0u);
}

TEST_F(Routines, CanBeStopped) {
  const auto h = r->startRoutine(forever());
  r->stopRoutine(h);
  routineLines();
  engine.frames(3);
  EXPECT_TRUE(routineLines().empty());
}

TEST_F(Routines, ARoutineThatSwitchesItsObjectOffEndsSafely) {
  // The routine is already suspended at its first wait when this returns, so it switches the
  // object off while the scene is resuming it.
  r->startRoutine(switchOwnObjectOff(&r->object()));
  routineLines();
  engine.frames(3);
  EXPECT_EQ(routineLines(), std::vector<std::string>{"still running until the next wait"});
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
  r->object().setActive(false);
  // The routine is not even begun: steps() logs "begin" before its first wait, and that line must
  // be absent.
  EXPECT_FALSE(r->startRoutine(steps(1.0f)).valid());
  EXPECT_TRUE(routineLines().empty());
}

TEST_F(Routines, ResumeInDueOrderAcrossManyWaiters) {
  // Started in the reverse of their due order: the first waits 0.5 s, the last 0.01 s. The waits
  // of 0.01 s and 0.02 s both end within the first 0.025 s frame, so the order must hold inside
  // one frame as well.
  for (int i = 0; i < 50; ++i) {
    // The number is a parameter and not a capture. Parameters are copied into the coroutine's
    // frame, while captures live in the lambda object, which is gone at the end of this statement.
    r->startRoutine([](int n) -> Routine {
      co_await Wait(0.01f * static_cast<float>(50 - n));
      Log::add(std::to_string(50 - n));
    }(i));
  }
  engine.frames(60);
  auto lines = routineLines();
  ASSERT_EQ(lines.size(), 50u);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_LE(std::stoi(lines[i - 1]), std::stoi(lines[i]));
}

}  // namespace
