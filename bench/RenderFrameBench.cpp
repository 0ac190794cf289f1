// One windowed frame of the busiest chapter mission (the set-up with the
// most people in it) seen through the scope at 1280x720 (and at 1920x1080 at
// quality 0, the size of a large window): the game's frame
// at 1/40 s, then the whole picture drawn into an offscreen target and
// finished on the GPU, as the window does before it swaps. The scope
// follows the person with the most others round them, through the "cam"
// pad as a player would, so the people are in the picture. Run at quality
// 0, 2 and 4. Goals: at least 60 frames per second at quality 0 (at 1080p
// too) and 40 at quality 2 on Mesa's llvmpipe on a 2-core machine: the process pins itself
// to two CPUs and asks for two rasteriser threads (TwoCores.h;
// SNIPER_BENCH_CPUS=4,5 picks the CPUs, say idle ones on a shared machine).
// Each run runs in a process of its own (the program starts itself again
// per quality and size unless a --benchmark_filter is given), so the
// resident memory it reports, peak and at the end, is that run's alone.
// Reported: frames per second, median and 95th-percentile frame time, the
// share of it spent drawing, the draw calls and parts of one frame, and the
// resident memory.
// Runs without a display on SDL's offscreen driver. SNIPER_BENCH_FRAMES sets
// how many frames are measured (300); under callgrind only those frames are
// counted (scripts/callgrind-render-frame). SNIPER_BENCH_PICTURE=PREFIX
// writes the last frame measured to PREFIX_q<quality>.png (PREFIX_q0_1080.png
// for the large window). SNIPER_BENCH_MISSION=N
// draws mission N instead of the busiest (the storm's rain, the night's lamps and scope).
// SNIPER_BENCH_RENDER_SCALE=N sets the player's render scale to N percent
// (0, the default: automatic, the view kept to the pixels of a 720p window).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <iostream>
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

#include "app/GameSession.h"
#include "app/autoplay/AimAngles.h"
#include "mission/Raycasting.h"
#include "app/console/Console.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/view/Figure.h"
#include "render/window/MemoryUse.h"
#include "render/gl/RenderTarget.h"
#include "render/frame/Renderer.h"
#include "render/window/Window.h"
#include "TwoCores.h"

namespace {

// The window the GL context lives in; each run draws into a target of its own size.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerLoad = 400;  // 10 s of play, then the mission starts again
constexpr int kWarmUpFrames = 5;

// A console line for the running game; a failure stops the benchmark.
bool run(app::Console& console, const std::string& script) {
  std::istringstream in(script);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) console.runLine(line, n);
  return console.failures() == 0;
}

// SNIPER_BENCH_RENDER_SCALE=N: the player's render scale, N percent (0: automatic, the default).
std::string renderScalePref() {
  const char* chosen = std::getenv("SNIPER_BENCH_RENDER_SCALE");
  return "pref renderscale = " + std::to_string(chosen ? std::atoi(chosen) : 0) + "\n";
}

std::string startMission(int mission) {
  return renderScalePref() + "pref currentmission = " + std::to_string(mission) +
         "\n"
         "static General.damageOff = true\n"
         "load Mission\n"
         "frames 2\n"
         "slider /HudCanvas/Controls/Zoom 16\n"
         "seconds 1";
}

size_t figuresIn(const platform::Scene& scene) { return scene.componentsOfType<platform::Figure>().size(); }

using app::aim::pitchOf;
using app::aim::wrap180;
using app::aim::yawOf;
using platform::Vec3;

// The person with the most others within a few degrees of them, seen from the rifle.
const platform::SceneObject* busiestPerson(const platform::Scene& scene, const Vec3& eye) {
  const auto figures = scene.componentsOfType<platform::Figure>();
  const platform::SceneObject* best = nullptr;
  int most = -1;
  for (const platform::Figure* f : figures) {
    const Vec3 to = glm::normalize(f->object().transform().position() - eye);
    int near = 0;
    for (const platform::Figure* g : figures)
      if (glm::dot(to, glm::normalize(g->object().transform().position() - eye)) > std::cos(glm::radians(4.0f))) ++near;
    if (near > most) most = near, best = &f->object();
  }
  return best;
}

// Turns the rifle onto the person's chest by next frame, through the pad.
void follow(platform::Engine& engine, const platform::SceneObject& person) {
  auto* ray = engine.scene()->firstOfType<game::Raycasting>();
  if (!ray) return;
  const platform::Transform& line = ray->transform();
  const Vec3 want = glm::normalize(person.transform().position() + Vec3(0, 1.3f, 0) - line.position());
  const float dYaw = wrap180(yawOf(want) - yawOf(line.forward()));
  const float dPitch = pitchOf(want) - pitchOf(line.forward());
  const float sensitivity = engine.input().pad("cam").sensitivity;
  if (sensitivity > 0.0f) engine.input().dragPad("cam", dYaw / sensitivity, -dPitch / sensitivity);
}

struct Bench {
  std::unique_ptr<app::GameSession> session;
  std::ostringstream out, err;
  std::unique_ptr<app::Console> console;
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::Renderer> renderer;
  render::RenderTarget target;
  int mission = 0;
  size_t figures = 0;
  const platform::SceneObject* followed = nullptr;
  std::string problem;

  bool setUp() {
    platform::StaticRegistry::instance().resetAll();
    session = std::make_unique<app::GameSession>(app::SessionOptions{});
    console = std::make_unique<app::Console>(*session, out, err);
    if (!run(*console, "clock \"8/16/2017 2:23:00 PM\"\nseed 1")) return fail(err.str());
    // The busiest set-up: the one that puts the most figures on the map.
    size_t counts[31] = {};
    for (int m = 1; m <= 30; ++m) {
      if (!run(*console, "pref currentmission = " + std::to_string(m) + "\nload Mission\nframes 1"))
        return fail(err.str());
      const size_t n = figuresIn(*session->engine().scene());
      if (n > figures) figures = n, mission = m;
      counts[m] = n;
    }
    if (const char* chosen = std::getenv("SNIPER_BENCH_MISSION")) {
      mission = std::clamp(std::atoi(chosen), 1, 30);
      figures = counts[mission];
    }
    render::WindowOptions wo;
    wo.visible = false;
    wo.resizable = false;
    wo.width = kWidth;
    wo.height = kHeight;
    window = render::Window::open(wo, problem);
    if (!window) return false;
    renderer = render::Renderer::create(session->dataDir(), problem);
    if (!renderer) return false;
    return restart();
  }
  bool restart() {
    if (!run(*console, startMission(mission))) return fail(err.str());
    const auto* ray = session->engine().scene()->firstOfType<game::Raycasting>();
    followed = ray ? busiestPerson(*session->engine().scene(), ray->transform().position()) : nullptr;
    return true;
  }
  void step() {
    platform::Engine& engine = session->engine();
    if (followed && !followed->destroyRequested()) follow(engine, *followed);
    engine.frame(platform::Time::kHeadlessFrame);
  }
  bool fail(const std::string& why) {
    problem = why;
    return false;
  }
};

Bench& bench() {
  static Bench b;
  static const bool ready = b.setUp();
  if (!ready && b.problem.empty()) b.problem = "set-up failed";
  return b;
}

// CPU time of every thread of the process (the game's and the driver's), ms.
double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void RenderFrame(benchmark::State& state) {
  Bench& b = bench();
  if (!b.renderer) {
    state.SkipWithError(("no GL: " + b.problem).c_str());
    return;
  }
  const int quality = int(state.range(0));
  const int height = int(state.range(1));
  const glm::ivec2 size{height * 16 / 9, height};
  if (!b.target.ensure(size.x, size.y)) {
    state.SkipWithError("no render target of that size");
    return;
  }
  platform::Engine& engine = b.session->engine();
  b.restart();
  b.window->makeCurrent();
  std::vector<double> frameMs, drawMs;
  render::FrameInfo info;
  // The driver builds its shader code on the first frames; not measured.
  for (int i = 0; i < kWarmUpFrames; ++i) {
    b.step();
    b.renderer->render(engine.scene(), quality, b.target.framebuffer(), size, float(engine.time().time));
    glFinish();
  }
  int sinceLoad = kWarmUpFrames;
  const double cpuStart = processCpuMs();
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    if (sinceLoad == kFramesPerLoad) {
      state.PauseTiming();
      b.restart();
      sinceLoad = 0;
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    b.step();
    const auto t1 = std::chrono::steady_clock::now();
    info = b.renderer->render(engine.scene(), quality, b.target.framebuffer(), size, float(engine.time().time));
    glFinish();
    const auto t2 = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    ++sinceLoad;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  // SNIPER_BENCH_PICTURE=PREFIX: the last frame measured, as PREFIX_q<quality>.png, to see what was drawn.
  if (const char* prefix = std::getenv("SNIPER_BENCH_PICTURE")) {
    std::string error;
    const std::string name = std::string(prefix) + "_q" + std::to_string(quality) +
                             (height == kHeight ? "" : "_" + std::to_string(height)) + ".png";
    if (!b.target.read().savePng(name, error))
      std::cerr << error << "\n";
  }
  const double cpuPerFrame = (processCpuMs() - cpuStart) / double(std::max<size_t>(frameMs.size(), 1));
  const double median = percentile(frameMs, 0.5);
  state.counters["cpu_ms"] = cpuPerFrame;
  state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = percentile(frameMs, 0.95);
  state.counters["draw_ms"] = percentile(drawMs, 0.5);
  state.counters["draw_calls"] = info.drawCalls;
  state.counters["parts"] = double(info.parts);
  state.counters["mission"] = b.mission;
  state.counters["figures"] = double(b.figures);
  state.counters["peak_rss_MB"] = render::MemoryUse::peakResidentMegabytes();
  state.counters["rss_MB"] = render::MemoryUse::residentMegabytes();
}
int framesToMeasure() {
  const char* n = std::getenv("SNIPER_BENCH_FRAMES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 300;
}
BENCHMARK(RenderFrame)
    ->ArgNames({"quality", "height"})
    ->Args({0, 720})
    ->Args({0, 1080})
    ->Args({2, 720})
    ->Args({4, 720})
    ->Iterations(framesToMeasure())
    ->Unit(benchmark::kMillisecond);

// Quality and window height of each run, as registered above.
constexpr int kRuns[][2] = {{0, 720}, {0, 1080}, {2, 720}, {4, 720}};

bool filterGiven(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_filter", 0) == 0) return true;
  return false;
}

// The program again for each run, one after the other; false if one failed.
bool runEachQualityAlone(int argc, char** argv) {
  bool ok = true;
  for (const auto& run : kRuns) {
    std::vector<std::string> args(argv, argv + argc);
    args.push_back("--benchmark_filter=RenderFrame/quality:" + std::to_string(run[0]) + "/height:" +
                   std::to_string(run[1]) + "/");
    std::vector<char*> cargs;
    for (std::string& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
      execv("/proc/self/exe", cargs.data());
      _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (!filterGiven(argc, argv)) return runEachQualityAlone(argc, argv) ? 0 : 1;
  const std::string cpus = bench::pinToTwoCores();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("cpus", cpus);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
