// A crowd of 200 people in view, walking, talking and standing, drawn at
// 1280x720 into an offscreen target and finished on the GPU, as the window
// does before it swaps. It measures what a figure costs to pose and draw:
// the goal is 60 frames per second at quality 0 on Mesa's llvmpipe on a
// 2-core machine (pinned to two CPUs with two rasteriser threads, TwoCores.h).
// Also drawn without the people, to show what the rest of the frame costs.
// Reported: frames per second, median and 95th-percentile frame time, the
// draw calls and parts of one frame. SNIPER_BENCH_FRAMES sets how many
// frames are measured (200); under callgrind only those are counted:
//   SNIPER_BENCH_FRAMES=10 valgrind --tool=callgrind --instr-atstart=no build/ci/bench/RenderCrowdBench
// SNIPER_BENCH_PICTURE=PREFIX writes the last frame. Runs without a display
// on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/time/Time.h"
#include "render/frame/OffscreenRenderer.h"
#include "TwoCores.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRows = 10;
constexpr int kColumns = 20;

// Twenty abreast, ten deep, from 12 m to 42 m ahead of a camera on a first floor.
std::string crowdScene(int people) {
  static const char* const kClips[] = {"walk", "idle", "talking", "run", "riflewalk"};
  std::ostringstream s;
  s << R"({"objects": [
    {"name": "Sun", "rotation": [45, -35, 0], "components": [{"type": "Light", "kind": 0, "intensity": 0.95}]},
    {"name": "Camera", "tag": "MainCamera", "position": [0, 6, -4], "rotation": [12, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 400, "clearColor": [0.6, 0.7, 0.8, 1]}]},
    {"name": "Ground", "components": [{"type": "Shape", "kind": "plane", "size": [120, 1, 120],
     "color": [0.5, 0.5, 0.46, 1], "texture": "asphalt"}]})";
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int n = r * kColumns + c;
      if (n >= people) break;
      const char* clip = kClips[n % 5];
      s << ",\n    {\"name\": \"Person" << n << "\", \"position\": [" << float(c - kColumns / 2) * 1.7f + float(r % 2) * 0.8f
        << ", 0, " << 12 + r * 3 << "], \"rotation\": [0, " << (n * 47) % 360 << ", 0], \"components\": ["
        << R"({"type": "Figure", "armed": )" << (n % 5 == 4 ? "true" : "false")
        << R"(, "shirtColor": [)" << 0.2f + 0.07f * float(n % 9) << ", 0.35, " << 0.6f - 0.05f * float(n % 7)
        << R"(, 1]}, {"type": "Animation", "clips": [{"name": ")" << clip
        << R"(", "length": 1.0, "loop": true}], "playAutomatically": ")" << clip << "\"}]}";
    }
  s << "\n  ]}";
  return s.str();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void RenderCrowd(benchmark::State& state) {
  std::string problem;
  auto offscreen = render::OffscreenRenderer::create("/nonexistent", problem);
  if (!offscreen) {
    state.SkipWithError(("no GL: " + problem).c_str());
    return;
  }
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Crowd", "crowd.json"}})};
  const int quality = int(state.range(0));
  const int people = int(state.range(1));
  engine.loadSceneFromJson("crowd", crowdScene(people));
  // The driver builds its shader code on the first frames; not measured.
  for (int i = 0; i < 5; ++i) offscreen->draw(engine.scene(), quality, {kWidth, kHeight});
  std::vector<double> frameMs;
  render::FrameInfo info;
  render::RenderTarget target;
  target.ensure(kWidth, kHeight);
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame(platform::Time::kHeadlessFrame);
    info = offscreen->renderer().render(engine.scene(), quality, target.framebuffer(), {kWidth, kHeight},
                                        float(engine.time().time));
    glFinish();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  // SNIPER_BENCH_PICTURE=PREFIX: the last frame, as PREFIX_crowd_q<quality>_<people>.png.
  if (const char* prefix = std::getenv("SNIPER_BENCH_PICTURE")) {
    std::string error;
    const std::string file =
        std::string(prefix) + "_crowd_q" + std::to_string(quality) + "_" + std::to_string(people) + ".png";
    if (!target.read().savePng(file, error)) state.SkipWithError(error.c_str());
  }
  const double median = percentile(frameMs, 0.5);
  state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = percentile(frameMs, 0.95);
  state.counters["draw_calls"] = info.drawCalls;
  state.counters["parts"] = double(info.parts);
  state.counters["figures"] = people;
}

int framesToMeasure() {
  const char* n = std::getenv("SNIPER_BENCH_FRAMES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 200;
}
// With no people: what the ground and the sky cost on their own.
BENCHMARK(RenderCrowd)
    ->ArgNames({"quality", "people"})
    ->Args({0, kRows * kColumns})
    ->Args({2, kRows * kColumns})
    ->Args({0, 0})
    ->Iterations(framesToMeasure())
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string cpus = bench::pinToTwoCores();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("cpus", cpus);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
