// Walking loops: speed, shape, direction and the long run.
#include <gtest/gtest.h>

#include "characters/BezierMover.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using platform::Vec3;

std::string walker(const std::string& points, float speed, bool reversed = false) {
  return R"({"objects": [
    {"name": "Path", "components": [{"type": "AIWayPoints", "check": )" +
         std::string(reversed ? "true" : "false") + R"(, "waypoints": ["/Path/P0", "/Path/P1", "/Path/P2", "/Path/P3"]}],
     "children": [)" + points + R"(]},
    {"name": "Man", "position": [0, 0, 0], "components": [
      {"type": "BezierMover", "waypointscontainer": "/Path", "speed": )" + std::to_string(speed) + "}]}]}";
}

const char* kSquare = R"({"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [10, 0, 0]},
                         {"name": "P2", "position": [10, 0, 10]}, {"name": "P3", "position": [0, 0, 10]})";

struct Walking : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  game::BezierMover* mover = nullptr;
  void load(const std::string& json) {
    engine.loadSceneFromJson("walk", json);
    mover = engine.scene()->find("/Man")->getComponent<game::BezierMover>();
  }
  Vec3 position() const { return mover->transform().position(); }
};

TEST_F(Walking, AdvancesAboutSpeedTimesFrameTimePerFrameAlongTheLoop) {
  load(walker(kSquare, 4.0f));
  engine.frame();
  for (int i = 0; i < 200; ++i) {
    const Vec3 before = position();
    engine.frame();
    EXPECT_NEAR(glm::length(position() - before), 4.0f / 40.0f, 0.002f) << "frame " << i;
  }
  // It passes through the way-points: the first corner lies on the path.
  EXPECT_LT(glm::length(mover->Plot(1.0f) - Vec3(10, 0, 0)), 1e-4f);
}

TEST_F(Walking, FacesAlongThePathAndSlowsWithGameTime) {
  load(walker(kSquare, 4.0f));
  engine.frames(5);
  const Vec3 before = position();
  const Vec3 facing = mover->transform().forward();
  engine.frame();
  EXPECT_GT(glm::dot(glm::normalize(position() - before), facing), 0.99f);

  engine.time().timeScale = 0.05f;
  const Vec3 slow = position();
  engine.frame();
  EXPECT_NEAR(glm::length(position() - slow), 4.0f / 40.0f * 0.05f, 0.001f);
}

TEST_F(Walking, StandsStillAtSpeedZeroStillFacingThePath) {
  load(walker(kSquare, 0.0f));
  engine.frames(10);
  EXPECT_LT(glm::length(position()), 1e-3f);
  // Leaving P0 the loop heads between +x and +z... turned by the closing tangent.
  const Vec3 f = mover->transform().forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(f, glm::normalize(mover->Plot(0.01f))), 0.95f);
}

TEST_F(Walking, TwoWayPointsMakeAStraightLineThereAndBack) {
  engine.loadSceneFromJson("walk", R"({"objects": [
    {"name": "Path", "components": [{"type": "AIWayPoints", "waypoints": ["/Path/A", "/Path/B"]}],
     "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 5]}]},
    {"name": "Man", "components": [{"type": "BezierMover", "waypointscontainer": "/Path", "speed": 5}]}]})");
  mover = engine.scene()->find("/Man")->getComponent<game::BezierMover>();
  float furthest = 0;
  for (int i = 0; i < 60; ++i) {
    engine.frame();
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);
    furthest = std::max(furthest, position().z);
  }
  // The search turns back a little before the end: it measures straight-line
  // distance, and beyond the end the loop comes back.
  EXPECT_GT(furthest, 4.0f);
  EXPECT_LE(furthest, 5.0f + 1e-4f);
  EXPECT_LT(position().z, 3.5f);  // on its way back after 1.5 s
}

TEST_F(Walking, ReversedContainerWalksTheOtherWay) {
  load(walker(kSquare, 4.0f));
  engine.frames(20);
  const float forwardX = position().x;
  load(walker(kSquare, 4.0f, true));
  engine.frames(20);
  // Forwards the walker leaves P0 towards P1 (+x); reversed towards P3 (+z).
  EXPECT_GT(forwardX, position().x);
  EXPECT_GT(position().z, 1.0f);
}

TEST_F(Walking, KeepsWalkingAfterHoursOfPlay) {
  load(walker(kSquare, 40.0f));
  // Without care the path parameter passes 1024 here, where floats are too
  // coarse for the search.
  for (int i = 0; i < 12000; ++i) engine.frame();
  EXPECT_LT(mover->pathTime(), 4.0f);
  const Vec3 before = position();
  engine.frame();
  EXPECT_NEAR(glm::length(position() - before), 1.0f, 0.02f);
}

// The rule's own search: the parameter within the next segment's worth of the
// loop whose point lies one step, in a straight line, from where the object is.
float ruleSearch(const game::BezierMover& mover, const Vec3& here, float time, float step) {
  float lo = time, hi = time + 1.0f, mid = (lo + hi) / 2.0f;
  while (hi - lo > 0.0001f) {
    const Vec3 d = here - mover.Plot(mid);
    if (glm::dot(d, d) > step * step)
      hi = mid;
    else
      lo = mid;
    mid = (lo + hi) / 2.0f;
  }
  return mid;
}

struct Loop {
  const char* what;
  const char* points;
  float speed;
  float handles;
};

// The mover steps along its table of arc lengths; each frame must land where
// the rule's search from the same place would have put it, to within the
// search's own precision.
TEST_F(Walking, EachFrameLandsWhereTheRulesSearchWould) {
  const Loop loops[] = {
      {"a square at a walk", kSquare, 1.5f, 1.0f},
      {"a square at a run, long handles", kSquare, 6.0f, 4.0f},
      {"a square at a sprint", kSquare, 40.0f, 1.0f},
      {"uneven corners, short legs", R"({"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0.4, 0, 0.1]},
        {"name": "P2", "position": [7, 2, 3]}, {"name": "P3", "position": [-2, 0, 9]})", 3.0f, 1.0f},
      {"two way-points on one spot", R"({"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0, 0, 0]},
        {"name": "P2", "position": [6, 0, 0]}, {"name": "P3", "position": [6, 0, 6]})", 2.0f, 1.0f},
  };
  for (const Loop& loop : loops) {
    SCOPED_TRACE(loop.what);
    load(walker(loop.points, loop.speed));
    mover->tangentLengths = loop.handles;
    engine.frame();
    const float step = loop.speed * platform::Time::kHeadlessFrame;
    for (int i = 0; i < 400; ++i) {
      const Vec3 here = position();
      const Vec3 expected = mover->Plot(ruleSearch(*mover, here, mover->pathTime(), step));
      engine.frame();
      ASSERT_LT(glm::length(position() - expected), 0.003f) << "frame " << i;
    }
  }
}

TEST_F(Walking, AWalkerMovedAwayIsBroughtBackAsTheRuleSays) {
  load(walker(kSquare, 2.0f));
  engine.frames(30);
  for (const Vec3 push : {Vec3(0.3f, 0, 0.4f), Vec3(0, 2, 0), Vec3(-5, 0, 5)}) {
    mover->transform().setPosition(position() + push);
    const Vec3 here = position();
    const Vec3 expected = mover->Plot(ruleSearch(*mover, here, mover->pathTime(), 2.0f / 40.0f));
    engine.frame();
    EXPECT_LT(glm::length(position() - expected), 1e-4f);
    engine.frames(10);
  }
}

TEST_F(Walking, TooFewWayPointsLeaveTheObjectWhereItIs) {
  engine.loadSceneFromJson("walk", R"({"objects": [
    {"name": "Path", "components": [{"type": "AIWayPoints", "waypoints": ["/Path/A"]}], "children": [{"name": "A", "position": [3, 0, 0]}]},
    {"name": "Man", "position": [1, 0, 0], "components": [{"type": "BezierMover", "waypointscontainer": "/Path"}]}]})");
  engine.frames(5);
  EXPECT_EQ(engine.scene()->find("/Man")->transform().position(), Vec3(1, 0, 0));
}

}  // namespace
