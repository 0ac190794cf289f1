// The cost of the game's ray query against a raw Bullet ray test on the same
// world: a crowd of 200 characters with three hit boxes each, walls and
// ground, rays from a sniper's perch into the crowd. The wrapper adds the
// layer check, the collider lookup and the hit record; it should stay within
// a tenth of the raw ray (see the ratio counter of RayWrapperOverRaw).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace {

// Builds the scene as JSON text. The ground opens the array without a comma, so each later object
// starts with its own ", " and the last line closes array and object. The ground's box is centred
// at -0.5 and 1 high, which puts its top at height 0.
std::string crowd() {
  std::string s = R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";
  for (int w = 0; w < 20; ++w) {
    s += R"(, {"name": "Wall)" + std::to_string(w) + R"(", "position": [)" + std::to_string(-50 + 5 * w) +
         R"(, 2, 40], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]})";
  }
  // Rows of 20, ten deep, 3 apart. The integer division comes before the cast and picks the row: i
  // = 47 gives column 7 and row 2, so x = -9 and z = 6.
  for (int i = 0; i < 200; ++i) {
    const float x = static_cast<float>(i % 20) * 3.0f - 30.0f;
    const float z = static_cast<float>(i / 20) * 3.0f;
    s += R"(, {"name": "C)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) + R"(], "children": [
        {"name": "Body", "tag": "body", "position": [0, 1.1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.7, 0.3]}]},
        {"name": "Head", "tag": "head", "position": [0, 1.65, 0], "components": [{"type": "SphereCollider", "radius": 0.13}]},
        {"name": "Legs", "tag": "body", "position": [0, 0.4, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.8, 0.25]}]}]})";
  }
  return s + "]}";
}

// The same rays in two forms, index for index: end points for Bullet's test, unit directions for
// the wrapper.
struct RaySet {
  btVector3 from;
  std::vector<btVector3> to;
  std::vector<platform::Vec3> direction;
};

RaySet aimIntoTheCrowd() {
  RaySet r;
  r.from = btVector3(0, 8, -30);
  // The fixed seed repeats the same rays from run to run, so timings stay comparable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-32, 30), y(0, 2), z(0, 30);
  for (int i = 0; i < 1024; ++i) {
    const platform::Vec3 target(x(rng), y(rng), z(rng));
    const platform::Vec3 d = glm::normalize(target - platform::Vec3(0, 8, -30));
    r.direction.push_back(d);
    // The length must match the one wrapperRays passes, and the start is written out there again.
    // Rays run on past their targets: one aimed at height 2 and z = 30 drops 6 over 60, so it
    // reaches height 0 at z = 50.
    r.to.push_back(r.from + btVector3(d.x, d.y, d.z) * 10000.0f);
  }
  return r;
}

struct Crowd {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  RaySet rays = aimIntoTheCrowd();
  Crowd() {
    engine.setPhysicsFactory(platform::makeBulletWorld);
    engine.loadSceneFromJson("crowd", crowd());
    engine.frames(2);
  }
  platform::BulletPhysicsWorld& world() { return *platform::BulletPhysicsWorld::of(*engine.scene()); }
  // Looks the world up again for each ray, so that cost counts as the wrapper's; rawRays does it
  // once per pass.
  int wrapperRays() {
    int hits = 0;
    const platform::Vec3 from(0, 8, -30);
    platform::RaycastHit hit;
    for (const platform::Vec3& d : rays.direction) hits += world().raycast(from, d, 10000.0f, hit) ? 1 : 0;
    return hits;
  }
  int rawRays() {
    int hits = 0;
    btDiscreteDynamicsWorld& bt = world().bullet();
    for (const btVector3& to : rays.to) {
      // A new callback per ray, since it keeps the closest hit so far and would carry it into the
      // next test.
      btCollisionWorld::ClosestRayResultCallback cb(rays.from, to);
      bt.rayTest(rays.from, to, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
    return hits;
  }
};

// Built on the first call and shared by the benchmarks, which call it before their timed loops.
Crowd& crowdScene() {
  static Crowd c;
  return c;
}

void RayWrapper(benchmark::State& state) {
  Crowd& c = crowdScene();
  for (auto _ : state) benchmark::DoNotOptimize(c.wrapperRays());
  // One iteration casts the whole set, so 1024 must follow the count in aimIntoTheCrowd.
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(RayWrapper);

void RayRawBullet(benchmark::State& state) {
  Crowd& c = crowdScene();
  for (auto _ : state) benchmark::DoNotOptimize(c.rawRays());
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(RayRawBullet);

// Both, interleaved, so drifts of the machine hit both alike.
void RayWrapperOverRaw(benchmark::State& state) {
  Crowd& c = crowdScene();
  using Clock = std::chrono::steady_clock;
  Clock::duration wrapper{}, raw{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(c.wrapperRays());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(c.rawRays());
    const auto t2 = Clock::now();
    wrapper += t1 - t0;
    raw += t2 - t1;
  }
  // A ratio of summed times, not a mean of ratios: 110 ms against 100 ms gives 1.1.
  state.counters["ratio"] = static_cast<double>(wrapper.count()) / static_cast<double>(raw.count());
  state.counters["wrapper_ns_per_ray"] =
      static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(wrapper).count()) /
      static_cast<double>(state.iterations() * 1024);
}
BENCHMARK(RayWrapperOverRaw);

}  // namespace

BENCHMARK_MAIN();
