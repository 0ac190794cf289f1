// Navigation: meshes built from walkable boxes and planes, paths round
// obstacles, agents walking them in scaled time, sampling and random points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/clock/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Scene.h"

using platform::NavAgent;
using platform::NavMesh;
using platform::NavPathStatus;
using platform::Vec3;

namespace {

// The process id keeps test processes that run at the same time out of each other's folder.
// Repeated calls are harmless: an existing directory is accepted and the file is rewritten. The
// stream is a temporary, so it is closed before the path is returned.
std::string folder() {
  const std::string dir = ::testing::TempDir() + "nav" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/empty.json") << R"({"objects": []})";
  return dir;
}

// A 20 x 20 ground, a wall across the middle from x = -5 to 5, and a raised
// island out of reach at x = 30.
const char* kYard = R"(
  {"name": "Nav", "components": [{"type": "NavSurface"}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavWalkable", "size": [20, 1, 20]}]},
  {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "NavWalkable", "size": [10, 2, 1], "walkable": false}]},
  {"name": "Island", "position": [30, -0.5, 0], "components": [{"type": "NavWalkable", "size": [6, 1, 6]}]})";

struct Nav : ::testing::Test {
  platform::Engine engine{folder(), platform::SceneList::of({{"Empty", "empty.json"}})};
  // Takes the scene's objects as a comma-separated list without the enclosing brackets.
  void load(const std::string& objects) {
    engine.loadSceneFromJson("nav", R"({"objects": [)" + objects + "]}");
  }
  // The extra fields are pasted in straight after the agent's type, so a non-empty string has to
  // begin with a comma.
  void loadYardWithWalker(const std::string& agentFields = "") {
    load(std::string(kYard) + R"(, {"name": "Walker", "position": [0, 0, -5], "components": [{"type": "NavAgent")" +
         agentFields + "}]}");
    engine.frame();
  }
  // Looked up on every call, since a test may load the scene again and a kept pointer would belong
  // to the old one.
  NavAgent* walker() { return engine.scene()->find("/Walker")->getComponent<NavAgent>(); }
  Vec3 walkerAt() { return engine.scene()->find("/Walker")->transform().position(); }
  // Frames until the agent has no path (or the limit); the number taken.
  int walk(int limit, const std::function<void()>& eachFrame = [] {}) {
    int frames = 0;
    // The callback runs after the frame, so it sees the agent already moved. An agent that keeps
    // its path, as one with a stopping distance does, runs to the limit.
    while (walker()->hasPath() && frames < limit) {
      engine.frame();
      eachFrame();
      ++frames;
    }
    return frames;
  }
};

// Half the wall's 10 x 1 footprint on each axis, whatever the height. The comparisons are strict,
// so a point on a face counts as outside.
bool insideWall(const Vec3& p) { return std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f; }

TEST_F(Nav, PathsGoRoundTheObstacle) {
  load(kYard);
  std::vector<Vec3> corners;
  ASSERT_EQ(NavMesh::calculatePath({0, 0, -5}, {0, 0, 5}, corners), NavPathStatus::Complete);
  // The straight line runs through the wall, so a valid path needs at least one bend between its
  // start and its end.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(glm::length(corners.front() - Vec3(0, 0, -5)), 0.0f, 0.15f);
  EXPECT_NEAR(glm::length(corners.back() - Vec3(0, 0, 5)), 0.0f, 0.15f);
  float length = 0.0f;
  bool wentRound = false;
  for (size_t i = 1; i < corners.size(); ++i) {
    length += glm::length(corners[i] - corners[i - 1]);
    // Corners outside the wall do not prove that the leg between them is. A leg of 7.5 m is probed
    // about every 0.37 m, finer than the wall's thickness of 1 m.
    for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_FALSE(insideWall(glm::mix(corners[i - 1], corners[i], t)));
    // The agent's radius keeps it half a metre off the wall's end.
    if (std::abs(corners[i].x) > 5.3f) wentRound = true;
  }
  EXPECT_TRUE(wentRound);
  // Straight to the wall's end and back is 2 x 7.07 = 14.1 m. Passing it at x = 5.6 makes 15.0 m.
  // Half a metre of slack on both sides allows for the corners' tolerance.
  EXPECT_GT(length, 2.0f * std::sqrt(25.0f + 25.0f) - 0.5f);  // at least via the wall's end
  EXPECT_LT(length, 2.0f * std::sqrt(5.6f * 5.6f + 25.0f) + 0.5f);
}

TEST_F(Nav, AnAgentWalksToItsDestinationInScaledTime) {
  loadYardWithWalker(R"(, "speed": 4, "acceleration": 20)");
  ASSERT_TRUE(walker()->setDestination({0, 0, 5}));
  EXPECT_TRUE(walker()->hasPath());
  const float planned = walker()->remainingDistance();
  EXPECT_GT(planned, 14.0f);

  // With time standing still ten frames must not move the agent at all, so the position is
  // compared exactly.
  engine.time().timeScale = 0.0f;
  engine.frames(10);
  EXPECT_EQ(walkerAt(), Vec3(0, 0, -5));
  engine.time().timeScale = 1.0f;

  float fastest = 0.0f;
  const int frames = walk(400, [&] {
    EXPECT_FALSE(insideWall(walkerAt()));
    EXPECT_NEAR(walkerAt().y, 0.0f, 0.12f);  // on the ground, not floating or sinking
    fastest = std::max(fastest, glm::length(walker()->velocity()));
  });
  EXPECT_FALSE(walker()->hasPath());
  EXPECT_NEAR(glm::length(walkerAt() - Vec3(0, 0, 5)), 0.0f, 0.15f);
  EXPECT_NEAR(fastest, 4.0f, 1e-3f);
  // 40 frames a second at 4 m/s, plus a little for speeding up and braking.
  const float seconds = static_cast<float>(frames) / 40.0f;
  // Speeding up to 4 m/s at 20 m/s2 takes 0.2 s and covers half the distance of full speed, which
  // costs 0.1 s; braking likewise costs another 0.1 s. The 0.6 s allowed above the ideal time
  // leaves room for that.
  EXPECT_GT(seconds, planned / 4.0f);
  EXPECT_LT(seconds, planned / 4.0f + 0.6f);
  EXPECT_EQ(walker()->velocity(), Vec3(0.0f));
  EXPECT_EQ(walker()->remainingDistance(), 0.0f);
}

TEST_F(Nav, AgentsTurnToFaceWhereTheyGo) {
  loadYardWithWalker(R"(, "angularSpeed": 90)");
  ASSERT_TRUE(walker()->setDestination({-8, 0, -5}));  // due west
  engine.frames(20);  // half a second: 45 degrees of turn
  const Vec3 forward = engine.scene()->find("/Walker")->transform().forward();
  // The walker starts out facing +z. The minus sign makes a turn towards the west, -x, count as
  // positive.
  EXPECT_NEAR(glm::degrees(std::atan2(-forward.x, forward.z)), 45.0f, 1.5f);
  // That makes 1.5 s in all, enough for 135 degrees, yet the turn has to end at 90. The target is
  // still ahead, as 8 m take more than two seconds at 3.5 m/s.
  engine.frames(40);
  const Vec3 later = engine.scene()->find("/Walker")->transform().forward();
  EXPECT_NEAR(later.x, -1.0f, 1e-3f);
}

TEST_F(Nav, StoppingStopsAndSpeedZeroBrakes) {
  struct Case {
    const char* what;
    std::function<void(NavAgent&)> change;
    float expectedMovedAfter;  // metres moved in the second after the change
    float tolerance;
  } cases[] = {
      {"isStopped halts at once", [](NavAgent& a) { a.isStopped = true; }, 0.0f, 0.0f},
      // From 3.5 m/s braking at 8 m/s2: 3.5^2 / 16 = 0.77 m.
      {"speed 0 brakes to a halt", [](NavAgent& a) { a.speed = 0.0f; }, 0.77f, 0.1f},
      {"a new path keeps it going", [](NavAgent& a) { a.setDestination({8, 0, -5}); }, 3.5f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case, so that no stop flag, speed or path carries over from the one
    // before.
    loadYardWithWalker();
    ASSERT_TRUE(walker()->setDestination({-9, 0, -5}));
    engine.frames(40);  // up to full speed, still on the way
    c.change(*walker());
    const Vec3 before = walkerAt();
    engine.frames(40);
    // The zero tolerance of the first case forbids even one more step. In the last case, starting
    // again from rest at 8 m/s2 would cover only about 2.7 m in the second, so 3.5 m shows that
    // the speed is kept across the change of path.
    EXPECT_NEAR(glm::length(walkerAt() - before), c.expectedMovedAfter, c.tolerance);
  }
}

TEST_F(Nav, StoppingDistanceEndsTheWalkShortOfTheEnd) {
  loadYardWithWalker(R"(, "stoppingDistance": 2)");
  ASSERT_TRUE(walker()->setDestination({-8, 0, -5}));
  // A fixed number of frames, because the path outlives the halt and hasPath() would not tell when
  // the agent has stopped. The 6 m take about two of these five seconds.
  engine.frames(200);
  EXPECT_NEAR(walkerAt().x, -6.0f, 0.05f);
  EXPECT_TRUE(walker()->hasPath());
  EXPECT_NEAR(walker()->remainingDistance(), 2.0f, 0.05f);
  EXPECT_EQ(walker()->velocity(), Vec3(0.0f));
}

TEST_F(Nav, AnUnreachableTargetLeadsToTheNearestReachablePoint) {
  loadYardWithWalker();
  // A target on a surface that cannot be reached is still accepted; only the status tells it from
  // a full path.
  ASSERT_TRUE(walker()->setDestination({30, 0, 0}));  // on the island
  EXPECT_EQ(walker()->pathStatus(), NavPathStatus::Partial);
  walk(400);
  // The ground's east edge, less the agent's radius.
  EXPECT_NEAR(walkerAt().x, 9.5f, 0.3f);
  // Off every surface: refused, the agent stays as it is.
  EXPECT_FALSE(walker()->setDestination({100, 0, 100}));
  // The partial walk has ended by itself, and the refused call must not leave a new path behind.
  EXPECT_FALSE(walker()->hasPath());
}

TEST_F(Nav, SamplePositionFindsTheNearestSurfacePointWithinReach) {
  load(kYard);
  struct Case {
    const char* what;
    Vec3 point;
    float reach;
    bool found;
    Vec3 expected;
  } cases[] = {
      {"above the ground drops onto it", {2, 1.5f, 3}, 2.0f, true, {2, 0, 3}},
      {"beyond reach", {2, 3.0f, 3}, 2.0f, false, {}},
      {"inside the wall comes out beside it", {3, 0, 0.2f}, 2.0f, true, {3, 0, 1.0f}},
      {"off the edge comes back in", {11, 0, 0}, 2.0f, true, {9.5f, 0, 0}},
      {"far off the edge", {14, 0, 0}, 2.0f, false, {}},
      {"the island counts too", {30, 0.5f, 1}, 1.0f, true, {30, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec3 out;
    // The output is read only when a point was found. Inside the wall, z = 0.2 comes out at 1.0:
    // the face at 0.5 plus the agent's radius of 0.5. The far side at -1.0 is also within reach
    // but further off, and the tolerance rules it out.
    ASSERT_EQ(NavMesh::samplePosition(c.point, c.reach, out), c.found);
    if (c.found) {
      EXPECT_NEAR(out.x, c.expected.x, 0.3f);
      EXPECT_NEAR(out.y, c.expected.y, 0.15f);
      EXPECT_NEAR(out.z, c.expected.z, 0.3f);
    }
  }
}

TEST_F(Nav, RandomPointsLieOnTheSurfaceAndRepeatWithTheSeed) {
  load(kYard);
  auto draw = [](uint32_t seed) {
    // A new generator for every draw makes the seed the only thing that can tell two runs apart.
    platform::Random random(seed);
    std::vector<Vec3> points(50);
    for (Vec3& p : points) EXPECT_TRUE(NavMesh::randomPoint(random, p));
    return points;
  };
  const std::vector<Vec3> a = draw(5), b = draw(5), c = draw(6);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  int onIsland = 0;
  for (const Vec3& p : a) {
    Vec3 back;
    // With a reach of one centimetre this succeeds only if the point already lies on the mesh.
    ASSERT_TRUE(NavMesh::samplePosition(p, 0.01f, back));
    EXPECT_FALSE(insideWall(p));
    onIsland += p.x > 20.0f ? 1 : 0;
  }
  // The island is a twelfth or so of the walkable area.
  EXPECT_GT(onIsland, 0);
  // A twelfth of 50 points is about four. Giving both surfaces the same chance whatever their area
  // would put about 25 on the island and fail here.
  EXPECT_LT(onIsland, 15);

  platform::Random random(9);
  for (int i = 0; i < 20; ++i) {
    Vec3 p;
    ASSERT_TRUE(NavMesh::randomPointAround({0, 0, -5}, 3.0f, random, p));
    EXPECT_LT(p.x, 10.0f);  // never the unreachable island
  }
}

TEST_F(Nav, APlaneShapeIsWalkableWhenMarked) {
  load(R"({"name": "Nav", "components": [{"type": "NavSurface", "childrenOnly": true}], "children": [
            {"name": "Floor", "scale": [2, 1, 2], "components": [{"type": "Shape", "kind": "plane", "size": [5, 0, 5]},
                                                                  {"type": "NavWalkable"}]}]},
          {"name": "Elsewhere", "position": [40, 0, 0], "components": [{"type": "NavWalkable", "size": [5, 1, 5]}]})");
  Vec3 out;
  // Unscaled, the plane would end at 2.5 and this point at x = 4 would be out of reach, so the
  // object's scale has to count.
  EXPECT_TRUE(NavMesh::samplePosition({4, 0.2f, -4}, 0.5f, out));   // the plane is 10 x 10 after scaling
  // The box's top is at exactly this height, so the point would be found if the surface took in
  // the whole scene.
  EXPECT_FALSE(NavMesh::samplePosition({40, 0.5f, 0}, 1.0f, out));  // outside this surface's subtree
}

TEST_F(Nav, NothingToWalkOnRefusesQuietly) {
  load(R"({"name": "Nav", "components": [{"type": "NavSurface"}]},
          {"name": "Walker", "components": [{"type": "NavAgent"}]})");
  engine.frame();
  auto* surface = engine.scene()->find("/Nav")->getComponent<platform::NavSurface>();
  EXPECT_EQ(surface->mesh(), nullptr);
  // The failed build leaves no mesh, and the reason is kept as text on the surface. The queries
  // below then answer false.
  EXPECT_EQ(surface->error(), "no walkable geometry");
  EXPECT_FALSE(walker()->setDestination({1, 0, 1}));
  Vec3 out;
  EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 5.0f, out));
  platform::Random random(1);
  EXPECT_FALSE(NavMesh::randomPoint(random, out));
}

TEST_F(Nav, AgentsDropTheirPathWhenTheSurfaceGoes) {
  loadYardWithWalker();
  ASSERT_TRUE(walker()->setDestination({-8, 0, -5}));
  // Five frames are an eighth of a second, far too short to arrive, so the path can only end
  // because the surface goes.
  engine.frames(5);
  engine.scene()->find("/Nav")->setActive(false);
  // Taken after the surface is switched off but before the next frame, so the exact comparison
  // below allows not a single further step.
  const Vec3 at = walkerAt();
  engine.frames(5);
  EXPECT_FALSE(walker()->hasPath());
  EXPECT_EQ(walkerAt(), at);
}

}  // namespace
