// The physics share of a mission frame: 200 walking characters with three
// hit boxes each (followers synced every step), one aiming ray per physics
// step, and three ragdolls falling and settling on the ground. Each iteration
// plays 10 s of game time from a fresh scene; the counters give the mean cost
// of one 1/40 s frame (goal: the whole mission frame under 0.5 ms, this part
// well under that).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace bench {

// Walks its object round a circle, as path movers do.
class Walker : public platform::Component {
  SNIPER_COMPONENT(Walker)
 public:
  // Angle on the circle in radians, raised by 0.5 a second, so a full round takes about 12.6 s.
  // The scene gives each walker its own starting value.
  float phase = 0;
  void update() override {
    phase += 0.5f * engine().time().deltaTime;
    const platform::Vec3 centre = home;
    transform().setPosition(centre + platform::Vec3(std::cos(phase), 0, std::sin(phase)) * 2.0f);
    // Turns the angle into degrees (57.29578 is 180 / pi). The sign is reversed so that the yaw
    // follows the angle round the circle.
    transform().setEulerAngles({0, -phase * 57.29578f, 0});
  }
  // The centre is taken once, before the first update moves the object. Reading the position in
  // update() instead would make the circle drift with the walker.
  void start() override { home = transform().position(); }

 private:
  platform::Vec3 home{0.0f};
};
// The scene text made by mission() names this type and sets "phase" by these very strings, so a
// change to either must be made in both places.
SNIPER_DEFINE_TYPE(Walker, "BenchWalker", [](auto& t) { t.field("phase", &Walker::phase); })

// One ray per physics step along its forward axis, as the rifle's target check does.
class Aim : public platform::Component {
  SNIPER_COMPONENT(Aim)
 public:
  int hits = 0;
  void fixedUpdate() override {
    // Pitch stays at 8 degrees while the yaw sweeps from -30 to 30 in 3 s and then jumps back: at
    // fixedTime 1.5 it is 30 - 30 = 0, at 4 it is 20 - 30 = -10. Using the fixed time ties the
    // sweep to physics steps, not to frames.
    transform().setEulerAngles({8, std::fmod(static_cast<float>(engine().time().fixedTime) * 20.0f, 60.0f) - 30.0f, 0});
    platform::RaycastHit hit;
    if (platform::Physics::raycast(transform().position(), transform().forward(), 10000.0f, hit)) ++hits;
  }
};
SNIPER_DEFINE_TYPE(Aim, "BenchAim", [](auto&) {})

std::string bone(const std::string& name, const std::string& at, const std::string& collider, const std::string& joint,
                 const std::string& children = "") {
  // Builds the JSON of one body of mass 3. Position, collider, joint and children arrive as
  // finished JSON text. An empty joint or child list is left out together with its comma, which
  // keeps the text valid.
  std::string s = R"({"name": ")" + name + R"(", "position": )" + at + R"(, "components": [)" + collider +
                  R"(, {"type": "Rigidbody", "mass": 3})" + (joint.empty() ? "" : ", " + joint) + "]";
  return s + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The connected body is named by its full scene path, so it must match the nesting that ragdoll()
// builds, such as /Doll0/Pelvis/Chest. Anchor and axis are JSON arrays already written as text.
std::string joint(const char* type, const std::string& to, const std::string& anchor, const char* axis) {
  return std::string(R"({"type": ")") + type + R"(", "connectedBody": ")" + to + R"(", "anchor": )" + anchor +
         R"(, "axis": )" + axis + "}";
}

// Eleven bodies: pelvis, chest, head, and an upper and lower part for each of four limbs. The
// pelvis has no joint of its own; the others hang from it directly or through their parents.
std::string ragdoll(const std::string& name, float x) {
  const std::string p = "/" + name + "/Pelvis", c = p + "/Chest";
  // Left open on purpose: limb() adds the direction number and the closing brace, 0 for the arms,
  // which lie along x, and 1 for the upright legs.
  const std::string cap = R"({"type": "CapsuleCollider", "radius": 0.07, "height": 0.4, "direction": )";
  // The upper part is joined to the given parent and the lower part to the upper one, whose path
  // is parent + "/" + n. Offsets and anchors belong together: ArmL sits at x -0.38 with its anchor
  // at 0.18, which meets the chest at -0.2, the side of its 0.4 wide box.
  auto limb = [&](const std::string& n, const std::string& parent, const std::string& at, int dir, const char* axis,
                   const std::string& anchor, const std::string& lowerAt, const std::string& lowerAnchor) {
    return bone(n, at, cap + std::to_string(dir) + "}", joint("CharacterJoint", parent, anchor, axis),
                bone(n + "Low", lowerAt, cap + std::to_string(dir) + "}",
                     joint("HingeJoint", parent + "/" + n, lowerAnchor, "[0, 0, 1]")));
  };
  const std::string chest = bone(
      "Chest", "[0, 0.35, 0]", R"({"type": "BoxCollider", "size": [0.4, 0.45, 0.22]})",
      joint("CharacterJoint", p, "[0, -0.2, 0]", "[0, 1, 0]"),
      bone("Head", "[0, 0.38, 0]", R"({"type": "SphereCollider", "radius": 0.12})",
           joint("CharacterJoint", c, "[0, -0.12, 0]", "[0, 1, 0]")) +
          "," + limb("ArmL", c, "[-0.38, 0.15, 0]", 0, "[1, 0, 0]", "[0.18, 0, 0]", "[-0.4, 0, 0]", "[0.2, 0, 0]") + "," +
          limb("ArmR", c, "[0.38, 0.15, 0]", 0, "[1, 0, 0]", "[-0.18, 0, 0]", "[0.4, 0, 0]", "[-0.2, 0, 0]"));
  const std::string pelvis =
      bone("Pelvis", "[0, 1.1, 0]", R"({"type": "BoxCollider", "size": [0.35, 0.2, 0.2]})", "",
           chest + "," + limb("LegL", p, "[-0.1, -0.32, 0]", 1, "[0, 1, 0]", "[0, 0.2, 0]", "[0, -0.42, 0]", "[0, 0.2, 0]") +
               "," + limb("LegR", p, "[0.1, -0.32, 0]", 1, "[0, 1, 0]", "[0, 0.2, 0]", "[0, -0.42, 0]", "[0, 0.2, 0]"));
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0.5, 20], "rotation": [15, 0, 0], "children": [)" +
         pelvis + "]}";
}

std::string mission(int characters, int ragdolls) {
  // The object list is left open here; every later object brings its own leading comma, and the
  // return closes the list. The ground is 1 high and centred at -0.5, so its top lies at y = 0.
  std::string s = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"name": "Rifle", "position": [0, 6, -25], "components": [{"type": "BenchAim"}]})";
  for (int i = 0; i < characters; ++i) {
    // Rows of 20, 4 m apart: character 39 stands at x = 19 * 4 - 40 = 36, z = 4. Circles of radius
    // 2 just touch at that spacing.
    const float x = static_cast<float>(i % 20) * 4.0f - 40.0f;
    const float z = static_cast<float>(i / 20) * 4.0f;
    s += R"(, {"name": "C)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) + R"(], "components": [{"type": "BenchWalker", "phase": )" + std::to_string(i) + R"(}], "children": [
        {"name": "Body", "tag": "body", "position": [0, 1.1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.7, 0.3]}]},
        {"name": "Head", "tag": "head", "position": [0, 1.65, 0], "components": [{"type": "SphereCollider", "radius": 0.13}]},
        {"name": "Legs", "tag": "body", "position": [0, 0.4, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.8, 0.25]}]}]})";
  }
  // Each doll needs a name of its own because its joints refer to absolute paths. Three dolls
  // stand at x = -3, 0 and 3.
  for (int r = 0; r < ragdolls; ++r) s += "," + ragdoll("Doll" + std::to_string(r), static_cast<float>(r) * 3.0f - 3.0f);
  return s + "]}";
}

constexpr int kFrames = 400;  // 10 s at 40 frames per second

void MissionFrame(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  const int ragdolls = static_cast<int>(state.range(1));
  const std::string scene = mission(characters, ragdolls);
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.setPhysicsFactory(platform::makeBulletWorld);
  for (auto _ : state) {
    state.PauseTiming();
    // Loading is kept out of the timing, and a fresh scene lets the ragdolls fall again; otherwise
    // later iterations would time dolls already at rest.
    engine.loadSceneFromJson("mission", scene);
    state.ResumeTiming();
    engine.frames(kFrames);
  }
  // A rate turned upside down gives seconds per frame: 400 frames in 0.2 s show as 0.0005 s, or
  // 500 us.
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// characters, ragdolls
BENCHMARK(MissionFrame)->Args({200, 3})->Args({200, 0})->Args({0, 3})->Unit(benchmark::kMillisecond);

// The parts of it: moving every character a little and syncing the hit boxes,
// and one physics step with nothing moved.
void FollowerSync(benchmark::State& state) {
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.setPhysicsFactory(platform::makeBulletWorld);
  engine.loadSceneFromJson("mission", mission(200, 0));
  // Runs the walkers' start() first, since update() is called directly below and needs their home
  // position.
  engine.frames(2);
  std::vector<Walker*> walkers = engine.scene()->componentsOfType<Walker>();
  platform::PhysicsWorld& world = engine.scene()->physics();
  for (auto _ : state) {
    // No frame runs in this loop, so the walkers keep using the time step left by the last one.
    for (Walker* w : walkers) w->update();
    world.syncTransforms();
  }
  // 200 characters with three hit boxes each.
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(FollowerSync)->Unit(benchmark::kMicrosecond);

// The same walker updates as FollowerSync without the sync; the difference between the two is the
// cost of syncing the hit boxes.
void WalkersOnly(benchmark::State& state) {
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.setPhysicsFactory(platform::makeBulletWorld);
  engine.loadSceneFromJson("mission", mission(200, 0));
  engine.frames(2);
  std::vector<Walker*> walkers = engine.scene()->componentsOfType<Walker>();
  for (auto _ : state) {
    for (Walker* w : walkers) w->update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(WalkersOnly)->Unit(benchmark::kMicrosecond);

void StepWithNothingMoved(benchmark::State& state) {
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.setPhysicsFactory(platform::makeBulletWorld);
  engine.loadSceneFromJson("mission", mission(200, 0));
  engine.frames(2);
  platform::PhysicsWorld& world = engine.scene()->physics();
  // Stepping the world directly leaves out the walkers' updates and the aiming ray.
  for (auto _ : state) world.step(0.02f);
}
BENCHMARK(StepWithNothingMoved)->Unit(benchmark::kMicrosecond);

// Navigation: building the mesh of a 100 x 100 m yard with 60 crates, and 50
// agents crossing it.
std::string yard(int agents) {
  std::string s = R"({"objects": [{"name": "Nav", "components": [{"type": "NavSurface"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavWalkable", "size": [100, 1, 100]}]})";
  for (int i = 0; i < 60; ++i) {
    // The remainders scatter the crates the same way in every run, within -45 to 44 on both axes:
    // crate 1 lies at x = 37 - 45 = -8, z = 53 - 45 = 8. At 2 high and centred at y = 1, they
    // stand on the ground.
    s += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "position": [)" + std::to_string((i * 37) % 90 - 45) + ", 1, " +
         std::to_string((i * 53) % 90 - 45) + R"(], "rotation": [0, )" + std::to_string(i * 17) +
         R"(, 0], "components": [{"type": "NavWalkable", "size": [3, 2, 2], "walkable": false}]})";
  }
  for (int i = 0; i < agents; ++i) {
    // Agents start along the near edge, 2 m apart; after 48 the places repeat, so agents 48 and 49
    // share those of 0 and 1.
    s += R"(, {"name": "A)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-48 + 2 * (i % 48)) +
         R"(, 0, -48], "components": [{"type": "NavAgent"}]})";
  }
  return s + "]}";
}

void NavMeshBuild(benchmark::State& state) {
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.loadSceneFromJson("yard", yard(0));
  auto* surface = engine.scene()->find("/Nav")->getComponent<platform::NavSurface>();
  for (auto _ : state) {
    surface->Build();
    benchmark::DoNotOptimize(surface->mesh());
  }
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);

void AgentsCrossingTheYard(benchmark::State& state) {
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.loadSceneFromJson("yard", yard(50));
  engine.frame();
  auto agents = engine.scene()->componentsOfType<platform::NavAgent>();
  int frame = 0;
  for (auto _ : state) {
    // Every 400 updates the agents get new goals, the first time at once; setting them is not
    // timed.
    if (frame++ % 400 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < agents.size(); ++i) {
        const float x = static_cast<float>(static_cast<int>(i * 29) % 90 - 45);
        // The counter has already been raised, so it reads 1, 401, 801 here: the goals alternate
        // between the far edge and the near one.
        agents[i]->setDestination({x, 0, frame % 800 == 1 ? 48.0f : -48.0f});
      }
      state.ResumeTiming();
    }
    engine.scene()->runUpdates();
  }
}
BENCHMARK(AgentsCrossingTheYard)->Unit(benchmark::kMicrosecond);

void PathPlanning(benchmark::State& state) {
  platform::Engine engine("/nonexistent", platform::SceneList::of({}));
  engine.loadSceneFromJson("yard", yard(1));
  engine.frame();
  auto* agent = engine.scene()->firstOfType<platform::NavAgent>();
  int i = 0;
  for (auto _ : state) {
    // 29 shares no factor with 90, so the goals pass through all 90 whole metres from -45 to 44
    // before repeating. No frame runs in between, so the agent does not walk while its paths are
    // timed.
    const float x = static_cast<float>((i++ * 29) % 90 - 45);
    benchmark::DoNotOptimize(agent->setDestination({x, 0, 48.0f}));
  }
}
BENCHMARK(PathPlanning)->Unit(benchmark::kMicrosecond);

}  // namespace bench

BENCHMARK_MAIN();
