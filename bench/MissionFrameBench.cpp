// One frame of a busy mission, with the game's own components: 200 characters
// walking their way-point loops on path movers (or, for comparison, standing),
// each with capsule, sphere and box hit boxes; the rifle rig panning with the aiming pad and its aiming ray
// cast every physics step; three ragdolls falling and settling on the ground.
// The scene is loaded afresh every 4 s of play so the ragdolls are always
// settling. Reported: the median and 95th-percentile time of one 1/40 s frame
// (goal: median under 0.5 ms on one core) and the peak resident memory
// (goal: under 64 MB), and the heap allocations per frame, the C heap's
// included (Bullet's among them), over all frames and over the steady ones
// from 2.5 s after each load (goal: none). The state checksum folds every object's pose before
// each reload and at the end: a change meant only to make the frame faster
// must leave it as it was.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CountingAllocator.h"

#include "platform/Engine.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"


namespace {

using nlohmann::json;

constexpr int kLoops = 10;
constexpr int kFramesPerLoad = 160;  // 4 s at 40 frames per second
constexpr int kSettleFrames = 2;     // the first frames start every component
// From here on (2.5 s after a load) the blood pools have been spawned and the
// ragdolls lie still: the steady frames, which must allocate nothing.
constexpr int kSteadyFrom = 100;

// The game's scene folder, for the ragdoll template.
std::string gameScenes() { return SNIPER_SOURCE_SCENES; }

json vec(float x, float y, float z) { return json::array({x, y, z}); }

json loop(int n) {
  json points = json::array();
  json refs = json::array();
  const float cx = static_cast<float>(n % 5) * 16.0f - 32.0f;
  const float cz = static_cast<float>(n / 5) * 16.0f + 10.0f;
  const float corners[4][2] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
  for (int k = 0; k < 4; ++k) {
    const std::string name = "P" + std::to_string(k);
    points.push_back({{"name", name}, {"position", vec(corners[k][0], 0, corners[k][1])}});
    refs.push_back("/Loop" + std::to_string(n) + "/" + name);
  }
  return {{"name", "Loop" + std::to_string(n)},
          {"position", vec(cx, 0, cz)},
          {"components", json::array({{{"type", "AIWayPoints"}, {"waypoints", refs}}})},
          {"children", points}};
}

json walker(int i, bool moving) {
  const std::string name = "C" + std::to_string(i);
  const std::string path = "/" + name;
  json clips = json::array({{{"name", "walk"}, {"length", 1.0}, {"loop", true}},
                            {{"name", "idle"}, {"length", 2.0}, {"loop", true}},
                            {{"name", "run"}, {"length", 0.7}, {"loop", true}}});
  json handler = {{"type", "CharacterGenericHandler"},
                  {"characterClass", 1},
                  {"thisAnimation", path},
                  {"releventState", moving ? "walking" : "idle"}};
  json components = json::array({{{"type", "Animation"}, {"clips", clips}}});
  if (moving) {
    components.push_back({{"type", "BezierMover"},
                          {"waypointscontainer", "/Loop" + std::to_string(i % kLoops)},
                          {"speed", 1.0},
                          {"time", static_cast<float>(i / kLoops) * 0.2f}});
    handler["thisMover"] = path;
  }
  components.push_back(handler);
  json hitBoxes = json::array({
      {{"name", "Body"}, {"tag", "body"}, {"position", vec(0, 1.1f, 0)},
       {"components", json::array({{{"type", "CapsuleCollider"}, {"radius", 0.25}, {"height", 0.8}}})}},
      {{"name", "Head"}, {"tag", "head"}, {"position", vec(0, 1.65f, 0)},
       {"components", json::array({{{"type", "SphereCollider"}, {"radius", 0.13}}})}},
      {{"name", "Legs"}, {"tag", "body"}, {"position", vec(0, 0.4f, 0)},
       {"components", json::array({{{"type", "BoxCollider"}, {"size", vec(0.4f, 0.8f, 0.25f)}}})}},
  });
  json o = {{"name", name}, {"components", components}, {"children", hitBoxes}};
  // Standing characters are spread over the loops' squares instead.
  if (!moving) o["position"] = vec(static_cast<float>(i % 20) * 4.0f - 40.0f, 0, static_cast<float>(i / 20) * 4.0f + 4.0f);
  return o;
}

std::string missionScene(int characters, bool moving) {
  json objects = json::array();
  objects.push_back({{"name", "Ground"},
                     {"position", vec(0, -0.5f, 40)},
                     {"components", json::array({{{"type", "BoxCollider"}, {"size", vec(200, 1, 200)}}})}});
  objects.push_back({{"name", "Rig"},
                     {"tag", "Player"},
                     {"position", vec(0, 8, -20)},
                     {"rotation", vec(10, 0, 0)},
                     {"components", json::array({{{"type", "Player_Controller"}}})},
                     {"children", json::array({{{"name", "LineOfFire"},
                                                {"components", json::array({{{"type", "Raycasting"}}})}},
                                               {{"name", "ScopePoint"}, {"tag", "scopepoint"}}})}});
  for (int n = 0; n < kLoops; ++n) objects.push_back(loop(n));
  for (int i = 0; i < characters; ++i) objects.push_back(walker(i, moving));
  return json{{"objects", objects}}.dump();
}

long peakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// FNV-1a over the bits of every pose in the tree, in scene order.
class PoseChecksum {
 public:
  void add(const platform::Scene& scene) {
    for (const auto& root : scene.roots()) addTree(*root);
  }
  // Six digits: what the console shows of a counter without rounding.
  double value() const { return static_cast<double>(hash_ % 1000000u); }

 private:
  void addTree(const platform::SceneObject& o) {
    const platform::Transform& t = o.transform();
    addFloats(&t.localPosition().x, 3);
    addFloats(&t.localRotation().x, 4);
    for (size_t i = 0; i < o.childCount(); ++i) addTree(*o.child(i));
  }
  void addFloats(const float* f, int n) {
    for (int i = 0; i < n; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &f[i], sizeof bits);
      for (int b = 0; b < 4; ++b) {
        hash_ ^= (bits >> (8 * b)) & 0xffu;
        hash_ *= 16777619u;
      }
    }
  }
  uint32_t hash_ = 2166136261u;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// The measured frame, out of line so that scripts/callgrind-mission-frame can
// count the instructions of exactly these frames (--toggle-collect).
[[gnu::noinline]] void measuredFrame(platform::Engine& engine) { engine.frame(); }

void MissionFrame(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  const int ragdolls = static_cast<int>(state.range(1));
  const bool moving = state.range(2) != 0;
  const std::string scene = missionScene(characters, moving);
  auto profile = platform::ProfileStore::inMemory();
  profile->setInt("currentmission", 5);
  platform::Engine engine(gameScenes(), platform::SceneList::of({}));
  engine.setPhysicsFactory(platform::makeBulletWorld);
  engine.services().profile = profile.get();
  const platform::Template* ragdoll = engine.templates().find("TargetRagdoll");
  if (ragdolls > 0 && !ragdoll) {
    state.SkipWithError("no TargetRagdoll template in the game's scenes");
    return;
  }

  auto reload = [&] {
    engine.loadSceneFromJson("mission", scene);
    for (int r = 0; r < ragdolls; ++r)
      engine.scene()->instantiate(*ragdoll, {static_cast<float>(r) * 3.0f - 3.0f, 0.3f, 12.0f},
                                  platform::math::fromEuler({0, static_cast<float>(r) * 40.0f, 0}));
    engine.frames(kSettleFrames);
  };

  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(state.max_iterations));
  PoseChecksum checksum;
  long frameAllocations = 0;
  long steadyAllocations = 0;
  long steadyFrames = 0;
  int sinceLoad = kFramesPerLoad;
  bool loaded = false;
  for (auto _ : state) {
    if (sinceLoad == kFramesPerLoad) {
      state.PauseTiming();
      if (loaded) checksum.add(*engine.scene());
      reload();
      loaded = true;
      sinceLoad = 0;
      state.ResumeTiming();
    }
    // Pan the rifle to and fro across the crowd.
    engine.input().setPadAxes("cam", 2.0f * std::sin(static_cast<float>(sinceLoad) * 0.05f), 0.0f);
    const long allocationsBefore = bench::allocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    measuredFrame(engine);
    const auto t1 = std::chrono::steady_clock::now();
    const long allocated = bench::allocationCount() - allocationsBefore;
    frameAllocations += allocated;
    if (sinceLoad >= kSteadyFrom) {
      steadyAllocations += allocated;
      ++steadyFrames;
    }
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    ++sinceLoad;
  }
  if (loaded) checksum.add(*engine.scene());
  state.counters["state_checksum"] = checksum.value();
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["allocs_per_frame"] =
      frameMs.empty() ? 0.0 : static_cast<double>(frameAllocations) / static_cast<double>(frameMs.size());
  state.counters["steady_allocs_per_frame"] =
      steadyFrames == 0 ? 0.0 : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
  state.counters["median_ms"] = percentile(frameMs, 0.5);
  state.counters["p95_ms"] = percentile(frameMs, 0.95);
  state.counters["peak_rss_MB"] = static_cast<double>(peakResidentKb()) / 1024.0;
}
// characters, ragdolls, whether the characters walk (0: they stand, to show
// what the path movers cost)
BENCHMARK(MissionFrame)
    ->ArgNames({"characters", "ragdolls", "walking"})
    ->Args({200, 3, 1})
    ->Args({200, 0, 1})
    ->Args({200, 3, 0})
    ->Args({0, 3, 0})
    ->Iterations(4000)
    ->Unit(benchmark::kMicrosecond);
// Crowds of walkers without ragdolls: the cost per walker must stay flat as
// the crowd grows (their hit boxes never meet one another).
BENCHMARK(MissionFrame)
    ->Name("Crowd")
    ->ArgNames({"characters", "ragdolls", "walking"})
    ->Args({50, 0, 1})
    ->Args({800, 0, 1})
    ->Args({3200, 0, 1})
    ->Args({6400, 0, 1})
    ->Iterations(800)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
