// Wandering figures on the navigation surface and figures that turn towards
// the pointer, on the real frame loop with small scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterRotating.h"
#include "characters/Characters_AI.h"
#include "platform/Engine.h"
#include "platform/clock/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/view/Camera.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// Quarter-second frames add up exactly, so "every 5 s" is every 20 frames.
constexpr float kFrame = 0.25f;
// Must stay the inverse of kFrame, because the tests multiply whole seconds by it to get a count
// of quarter-second frames.
constexpr int kFramesPerSecond = 4;

// Reads a field through the reflection data and returns its printed form, so a check compares
// text, such as "0" for a timer at zero. The name must be one the component registers, since the
// lookup result is used directly.
std::string fieldText(const platform::Component& c, const char* field) {
  return c.type().field(field)->show(c);
}

struct Wander : ::testing::Test {
  // Declared before the engine so that it is destroyed after it; the engine's services hold only a
  // pointer to it. Each test starts from seed 11 unless it seeds again.
  platform::Random random{11};
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};

  Wander() { engine.services().random = &random; }

  // A 40 x 40 ground with one wandering figure standing at `at`.
  void load(float wanderRadius, const Vec3& at = Vec3(0.0f), bool agentStopped = false) {
    // The text ends by closing the component, the component list and the object, so it can be
    // dropped in as the last entry of the scene's object list. The ground box is one unit high
    // around y = -0.5, which puts its upper face at y = 0.
    const std::string figure = R"({"name": "Walker", "position": [)" + std::to_string(at.x) + ", " +
                               std::to_string(at.y) + ", " + std::to_string(at.z) +
                               R"(], "components": [{"type": "NavAgent", "isStopped": )" +
                               (agentStopped ? "true" : "false") + R"(}, {"type": "Characters_AI", "wanderRadius": )" +
                               std::to_string(wanderRadius) + "}]}";
    engine.loadSceneFromJson("wander", R"({"objects": [
      {"name": "Nav", "components": [{"type": "NavSurface"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavWalkable", "size": [40, 1, 40]}]},
      )" + figure + "]}");
  }
  platform::SceneObject& walker() { return *engine.scene()->find("/Walker"); }
  game::Characters_AI& wanderer() { return *walker().getComponent<game::Characters_AI>(); }
  platform::NavAgent& agent() { return *walker().getComponent<platform::NavAgent>(); }

  // Frames (counted from 1) in which the agent was sent somewhere new.
  std::vector<int> pickFrames(int frames) {
    std::vector<int> picks;
    // Starting from the current destination means a call straight after load() reports the first
    // pick as frame 1. A pick equal to the previous destination would not be counted.
    Vec3 last = agent().destination();
    for (int i = 1; i <= frames; ++i) {
      engine.frame(kFrame);
      if (agent().destination() != last) picks.push_back(i);
      last = agent().destination();
    }
    return picks;
  }
};

TEST_F(Wander, FirstDestinationAtOnceThenEveryDrawnWholeNumberOfSeconds) {
  for (uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
    // Seeding has to come before load(), because the wait is drawn while the scene loads and is
    // read below before any frame has run.
    random.seed(seed);
    load(5.0f);
    const float drawn = wanderer().wanderTimer;
    EXPECT_EQ(drawn, std::floor(drawn)) << "seed " << seed;
    EXPECT_GE(drawn, 5.0f) << "seed " << seed;
    EXPECT_LE(drawn, 9.0f) << "seed " << seed;

    // The wait is a whole number, so the cast loses nothing. A wait of 5 s gives 20 frames, and
    // picks are expected in frames 1, 21, 41 and 61.
    const int every = static_cast<int>(drawn) * kFramesPerSecond;
    const std::vector<int> expected = {1, 1 + every, 1 + 2 * every, 1 + 3 * every};
    EXPECT_EQ(pickFrames(3 * every + 1), expected) << "seed " << seed;
    EXPECT_EQ(wanderer().wanderTimer, drawn) << "kept until enabled again";
  }
}

TEST_F(Wander, DrawsEveryWaitFromFiveToNine) {
  std::vector<int> seen(10, 0);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    random.seed(seed);
    load(5.0f);
    // Slots 0 to 9 stand for whole seconds, and at() throws for a wait of 10 or more. The loop
    // below then demands that 5 to 9 each turned up and that 0 to 4 never did.
    ++seen.at(static_cast<size_t>(wanderer().wanderTimer));
  }
  for (int s = 0; s < 10; ++s) EXPECT_EQ(seen[s] > 0, s >= 5) << s << " s drawn " << seen[s] << " times";
}

TEST_F(Wander, DestinationsLieOnTheGroundWithinTheRadius) {
  load(4.0f);
  Vec3 from = walker().transform().position();
  for (int pick = 0; pick < 12; ++pick) {
    const Vec3 before = agent().destination();
    while (agent().destination() == before) engine.frame(kFrame);
    const Vec3 to = agent().destination();
    EXPECT_NEAR(to.y, 0.0f, 0.3f) << "on the ground";
    // Only the distance in the x-z plane counts here; height has its own check above, so neither
    // error can hide in the other.
    EXPECT_LE(glm::length(Vec2(to.x - from.x, to.z - from.z)), 4.0f + 0.3f) << "pick " << pick;
    from = walker().transform().position();
  }
}

TEST_F(Wander, EnablingAgainDrawsANewWaitAndPicksAtOnce) {
  load(5.0f);
  engine.frames(3);
  walker().setActive(false);
  // Taken while the figure is switched off, so that the change seen after the next frame can only
  // come from enabling it again.
  const Vec3 before = agent().destination();
  walker().setActive(true);
  const float drawn = wanderer().wanderTimer;
  // The timer counts up to the wait and goes back to 0 at a pick. Enabling sets it to the full
  // wait, which is why the very next frame picks a destination instead of waiting 5 to 9 seconds.
  EXPECT_EQ(fieldText(wanderer(), "timer"), fieldText(wanderer(), "wanderTimer"));
  EXPECT_EQ(wanderer().type().field("agent")->referent(wanderer(), 0).component, &agent());
  engine.frame(kFrame);
  EXPECT_NE(agent().destination(), before);
  EXPECT_EQ(wanderer().wanderTimer, drawn);
}

TEST_F(Wander, NoGroundNearTheDrawnPointKeepsTheWayAndRestartsTheTimer) {
  // Standing a metre over the ground with a half-metre reach: the agent
  // still finds the ground, but no drawn point lies close enough to it.
  load(0.5f, Vec3(0, 1, 0), /*agentStopped=*/true);
  // Gives the agent a way to keep, well inside the 40 x 40 ground. The assertion stops the test if
  // no path exists, as the later checks would then prove nothing.
  ASSERT_TRUE(agent().setDestination(Vec3(6, 0, 6)));
  // Read back from the agent rather than compared with the requested point, so the check does not
  // depend on how the agent stores it.
  const Vec3 planned = agent().destination();
  engine.frame(kFrame);
  // Zero after a single frame shows that the attempt was made and the timer restarted, although no
  // destination came of it.
  EXPECT_EQ(fieldText(wanderer(), "timer"), "0");
  engine.frames(30 * kFramesPerSecond);
  EXPECT_EQ(agent().destination(), planned);
  EXPECT_TRUE(agent().hasPath());
}

TEST_F(Wander, WithoutAnAgentOrGroundNothingBreaks) {
  engine.loadSceneFromJson("bare", R"({"objects": [
    {"name": "Lonely", "components": [{"type": "Characters_AI", "wanderRadius": 3}]}]})");
  engine.frames(20 * kFramesPerSecond);
  EXPECT_NE(engine.scene()->find("/Lonely"), nullptr);
}

// A figure under a camera that looks straight down from 10 m above the
// ground: screen right is +x, screen up is +z.
struct WanderFacing : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};

  void load(const Vec3& figure, float figureYaw, float rotationSpeed, const Vec3& camera = Vec3(0, 10, 0)) {
    const auto vec = [](const Vec3& v) {
      return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    };
    engine.loadSceneFromJson("facing", R"({"objects": [
      {"name": "Cam", "position": )" + vec(camera) + R"(, "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60, "aspect": 1.7777778}]},
      {"name": "Figure", "position": )" + vec(figure) + R"(, "rotation": [0, )" + std::to_string(figureYaw) +
                               R"(, 0],
       "components": [{"type": "CharacterRotating", "cam": "/Cam", "rotationSpeed": )" +
                               std::to_string(rotationSpeed) + "}]}]}");
  }
  // May come back as 359.9 where 0 is meant, so callers compare it through angleBetween or fold it
  // first.
  float yaw() { return engine.scene()->find("/Figure")->transform().eulerAngles().y; }
  platform::Camera& cam() { return *engine.scene()->find("/Cam")->getComponent<platform::Camera>(); }
};

float angleBetween(float a, float b) {
  // The remainder drops full turns and the smaller of the two arcs is returned: 270 against -90
  // gives 360, then 0, and 359.9 against 0 gives 0.1.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// The expected yaws turn the figure's own +x axis away from the pointer. With dx and dz taken from
// pointer to figure, they equal atan2(-dz, dx): the pointer at (1, 0, 6) gives dx = 2, dz = -2 and
// a yaw of 45. Height plays no part.
TEST_F(WanderFacing, GoalYawLooksFromThePointerPointThroughTheFigure) {
  struct Case {
    const char* what;
    Vec3 pointer;
    float yaw;
  } cases[] = {
      {"straight under the figure", Vec3(3, -1, 4), 0.0f},
      {"towards -x", Vec3(1, 0, 4), 0.0f},
      {"towards +z", Vec3(3, 0, 9), 90.0f},
      {"towards +x", Vec3(8, 0, 4), 180.0f},
      {"towards -z", Vec3(3, 0, 1), -90.0f},
      {"towards -x and +z", Vec3(1, 0, 6), 45.0f},
  };
  for (const Case& c : cases)
    EXPECT_LT(angleBetween(game::CharacterRotating::goalYaw(Vec3(3, 0, 4), c.pointer), c.yaw), 1e-3f) << c.what;
}

TEST_F(WanderFacing, TurnsAwayFromWhereThePointerLies) {
  // The middle of a 1280 x 720 screen whose y grows upwards, so adding to y moves the pointer up,
  // which is +z on the ground.
  const Vec2 centre(640, 360);
  struct Case {
    const char* what;
    Vec2 pointer;
    float yaw;
  } cases[] = {
      {"pointer left", centre - Vec2(300, 0), 0.0f},
      {"pointer up", centre + Vec2(0, 200), 90.0f},
      {"pointer right", centre + Vec2(300, 0), 180.0f},
      {"pointer down", centre - Vec2(0, 200), 270.0f},
      {"pointer up and left", centre + Vec2(-200, 200), 45.0f},  // equal metres both ways at this aspect
  };
  for (const Case& c : cases) {
    // The starting yaw of 123 matches none of the goals, so a figure that did not turn would fail
    // each case.
    load(Vec3(0, 0, 0), 123.0f, 1000.0f);  // fast enough to reach the goal in one frame
    engine.input().setPointer(c.pointer);
    engine.frame();
    EXPECT_LT(angleBetween(yaw(), c.yaw), 0.5f) << c.what << ": yaw " << yaw();
  }
}

TEST_F(WanderFacing, PointerMapsAtTheCameraHeightAboveTheFigure) {
  load(Vec3(0, 2, 0), 0.0f, 8.0f);
  // A quarter screen to the right: half way to the frame's edge, whose half
  // width at one metre is tan(30 degrees) times the aspect.
  const Vec3 p = game::CharacterRotating::screenToWorldPoint(cam(), Vec2(960, 360), Vec2(1280, 720), 8.0f);
  EXPECT_NEAR(p.x, 8.0f * 0.5f * std::tan(glm::radians(30.0f)) * 1.7777778f, 1e-3f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(WanderFacing, TurnsByRotationSpeedTimesScaledFrameTime) {
  struct Case {
    float rotationSpeed;
    float timeScale;
    float yawAfterOneFrame;  // from 0 towards 90
  } cases[] = {
      {8.0f, 1.0f, 18.0f},   // a fifth of the way in a 1/40 s frame
      {8.0f, 0.5f, 9.0f},    // slow motion turns slower
      {8.0f, 0.0f, 0.0f},    // frozen
      {80.0f, 1.0f, 90.0f},  // the share is capped at the whole way
  };
  for (const Case& c : cases) {
    // Loading anew puts the yaw back to 0, so each expected value is one frame's share of the 90
    // degrees. For speed 80 the product is 80 / 40 = 2, which the cap brings down to 1.
    load(Vec3(0, 0, 0), 0.0f, c.rotationSpeed);
    engine.time().timeScale = c.timeScale;
    engine.input().setPointer(Vec2(640, 560));  // up: the goal is a yaw of 90
    engine.frame();
    // Yaws above 180 are folded to negative ones, so a frozen figure read as 359.99 counts as
    // -0.01 and stays within the tolerance around 0.
    EXPECT_NEAR(yaw() > 180.0f ? yaw() - 360.0f : yaw(), c.yawAfterOneFrame, 0.05f)
        << c.rotationSpeed << " at time scale " << c.timeScale;
  }
}

TEST_F(WanderFacing, DefaultSpeedIsEightAndNoCameraMeansNoTurn) {
  engine.loadSceneFromJson("nocam", R"({"objects": [
    {"name": "Figure", "rotation": [0, 40, 0], "components": [{"type": "CharacterRotating"}]}]})");
  // The scene text gives neither a camera nor a speed, so the value read here is the component's
  // own default.
  auto* rotating = engine.scene()->find("/Figure")->getComponent<game::CharacterRotating>();
  EXPECT_EQ(rotating->rotationSpeed, 8.0f);
  // At the default speed a turning figure would close a fifth of the gap in each frame, so five
  // frames are enough to show up any unwanted turn from 40.
  engine.frames(5);
  EXPECT_NEAR(yaw(), 40.0f, 1e-3f);
}

}  // namespace
