// The order of one frame, and the lifecycle hooks around it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "CoreFixture.h"
#include <filesystem>
#include <fstream>

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeInfo.h"

using coretest::Log;
using platform::Engine;

namespace {

// Logs a line instead of simulating, which makes the place of the physics step visible among the
// component hooks.
class RecordingWorld : public platform::PhysicsWorld {
 public:
  void step(float) override { Log::add("physics.step"); }
};

// The text is taken by value because the coroutine outlives the call: its frame keeps its own
// copy, where a reference could dangle after the first suspension.
platform::Routine waitThenLog(float seconds, std::string what) {
  co_await platform::Wait(seconds);
  Log::add(what);
}

std::string sceneFolder() {
  const std::string dir = ::testing::TempDir() + "frameloop" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/x.json") << R"({"objects": []})";
  return dir;
}

struct FrameLoop : ::testing::Test {
  Engine engine{sceneFolder(), coretest::twoScenes()};
  void SetUp() override {
    // The log is one static shared by all tests in the process, so lines left by an earlier test
    // must go first.
    Log::take();
    // The factory receives the scene it builds a world for, so it is installed before a test loads
    // one.
    engine.setPhysicsFactory([](platform::Scene&) { return std::make_unique<RecordingWorld>(); });
    engine.onEndOfFrame([] { Log::add("endOfFrame"); });
  }
  // Neither the object nor the component is checked for null, so the path must name an existing
  // object that carries a Recorder.
  coretest::Recorder* recorder(const char* path) {
    return engine.scene()->find(path)->getComponent<coretest::Recorder>();
  }
};

TEST_F(FrameLoop, OneFrameRunsItsPhasesInOrder) {
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));

  // The routine runs up to its zero wait at once and logs only when the frame resumes it, after
  // the updates.
  recorder("/A")->startRoutine(waitThenLog(0.0f, "routine"));
  // Destroying is a request carried out inside the frame: b still starts and updates, and gets its
  // disable and destroy after the routines have run.
  engine.scene()->find("/B")->destroy();
  // Also only a request. The old scene lives through the whole frame, which is why a's disable and
  // destroy come after endOfFrame.
  engine.loadScene(0);
  engine.frame();

  // 1/40 s of scaled time holds one 0.02 s physics step.
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "physics.step",
                                                   "a.update", "b.update", "routine", "b.disable", "b.destroy",
                                                   "endOfFrame", "a.disable", "a.destroy"}));
  EXPECT_EQ(engine.scene()->name(), "First");
}

TEST_F(FrameLoop, PhysicsStepsFollowScaledTime) {
  engine.loadSceneFromJson("s", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  // Empties the log before running, so only steps of its own frames are counted. With one Recorder
  // in the scene, one "r.fixed" line stands for one physics step.
  auto countFixed = [&](int frames) {
    Log::take();
    engine.frames(frames);
    auto lines = Log::take();
    return std::count(lines.begin(), lines.end(), "r.fixed");
  };
  EXPECT_EQ(countFixed(4), 5);  // 0.1 s in 0.02 s steps
  engine.time().timeScale = 0.0f;
  EXPECT_EQ(countFixed(40), 0);
  // Half speed turns each 0.025 s frame into 0.0125 s, so 8 frames make 0.1 s again and hold 5
  // steps.
  engine.time().timeScale = 0.5f;
  EXPECT_EQ(countFixed(8), 5);
}

TEST_F(FrameLoop, ComponentsCreatedDuringAFrameStartOnTheNext) {
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Recorder", "label": "off"}]}]})");
  EXPECT_TRUE(Log::take().empty());  // nothing wakes while inactive
  engine.frame();
  Log::take();
  // Waking happens inside this call and not in the next frame, while start is left to the frame
  // that follows.
  engine.scene()->find("/Off")->setActive(true);
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"off.awake", "off.enable"}));
  engine.frame();
  auto lines = Log::take();
  // Stops the test here when nothing was logged, since front() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "off.start");
  engine.scene()->find("/Off")->setActive(false);
  engine.scene()->find("/Off")->setActive(true);
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"off.disable", "off.enable"}));  // awake and start only once
}

TEST_F(FrameLoop, InactiveParentSilencesChildren) {
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "P", "children": [{"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]}]})");
  engine.frame();
  engine.scene()->find("/P")->setActive(false);
  Log::take();
  engine.frame();
  // The exact list proves that the child gets no update or fixed update, while the physics step
  // and the end of the frame go on without it.
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"physics.step", "endOfFrame"}));
  // The child's own flag stays on; only the combined state follows the parent. A path still finds
  // an object that is inactive.
  EXPECT_FALSE(engine.scene()->find("/P/C")->activeInHierarchy());
  EXPECT_TRUE(engine.scene()->find("/P/C")->activeSelf());
}

TEST_F(FrameLoop, ClassLevelFieldsSurviveSceneLoads) {
  static int shared = 0;
  engine.loadSceneFromJson("s", R"({"objects": []})");
  // Set between two loads, so a load that reset static state would show up as a value other than
  // 7.
  shared = 7;
  engine.loadSceneFromJson("t", R"({"objects": []})");
  EXPECT_EQ(shared, 7);
}

TEST_F(FrameLoop, AsyncLoadReportsProgressThenReplacesAtFrameEnd) {
  engine.loadSceneFromJson("s", R"({"objects": []})");
  auto op = engine.loadSceneAsync(1);  // "y.json" does not exist: the load must fail cleanly
  engine.frame();
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_FALSE(op->isDone);
  engine.frames(3);
  // The failure does not come out of frames() as an exception. It is kept as text in fatalError(),
  // unlike loadSceneFromJson, which throws to its caller.
  EXPECT_NE(engine.fatalError().find("y.json"), std::string::npos);
  EXPECT_EQ(engine.scene()->name(), "s");  // the old scene goes on
}

}  // namespace

namespace {

TEST(Destruction, AReferenceToADestroyedObjectReadsADeadObjectNotFreedMemory) {
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  // Both fields hold the same path, but target receives the object and peer the Recorder on it, so
  // both kinds of reference are tested.
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "target": "/B", "peer": "/B"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  auto* a = engine.scene()->find("/A")->getComponent<coretest::Recorder>();
  engine.scene()->find("/B")->destroy();
  engine.frame();
  EXPECT_EQ(engine.scene()->find("/B"), nullptr);
  // The path no longer finds B, yet the pointer is not reset to null. Code that holds such a
  // reference has to ask destroyRequested() instead of comparing with nullptr.
  ASSERT_NE(a->target, nullptr);
  EXPECT_TRUE(a->target->destroyRequested());
  EXPECT_TRUE(a->peer->destroyRequested());
  EXPECT_EQ(a->peer->label, "b");  // still readable; under ASan this would catch a use after free
  // The dead object still knows its path, so showing the field as text works too.
  EXPECT_EQ(a->type().field("target")->show(*a), "/B");
}

}  // namespace
