// Costs of the frame loop itself: component dispatch against a hand-written
// loop, waiting routines, an empty frame, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "CountingAllocator.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"


namespace bench {

class Spinner : public platform::Component {
  SNIPER_COMPONENT(Spinner)
 public:
  float angle = 0;
  float speed = 1;
  void update() override { advance(engine().time().deltaTime); }
  void advance(float dt) { angle += speed * dt; }
};
SNIPER_DEFINE_TYPE(Spinner, "BenchSpinner", [](auto& t) { t.field("speed", &Spinner::speed); })

std::string spinners(int n) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += R"({"name": "S)" + std::to_string(i) + R"(", "components": [{"type": "BenchSpinner"}]})";
  }
  return s + "]}";
}

platform::Engine& freshEngine() {
  static platform::Engine* e = nullptr;
  delete e;
  e = new platform::Engine("/nonexistent", platform::SceneList::of({}));
  return *e;
}

void DispatchThroughEngine(benchmark::State& state) {
  platform::Engine& e = freshEngine();
  e.loadSceneFromJson("bench", spinners(2000));
  e.frame();
  for (auto _ : state) e.scene()->runUpdates();
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(DispatchThroughEngine);

// What a game without components would write for the same work: the
// spinners' state in one array and one loop over it, the frame time read once.
struct PlainSpinners {
  std::vector<float> angle;
  std::vector<float> speed;
  explicit PlainSpinners(int n) : angle(static_cast<size_t>(n), 0.0f), speed(static_cast<size_t>(n), 1.0f) {}
  void advance(float dt) {
    for (size_t i = 0; i < angle.size(); ++i) angle[i] += speed[i] * dt;
    benchmark::ClobberMemory();
  }
};

void DispatchHandWritten(benchmark::State& state) {
  platform::Engine& e = freshEngine();
  PlainSpinners plain(2000);
  for (auto _ : state) plain.advance(e.time().deltaTime);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(DispatchHandWritten);

// The two above in turns in one process, so both see the same load: each
// iteration times a batch of engine frame steps, then a batch of plain loops.
// Run it with --benchmark_repetitions and read the ratio's median.
void DispatchEngineOverPlain(benchmark::State& state) {
  constexpr int kBatch = 16;
  platform::Engine& e = freshEngine();
  e.loadSceneFromJson("bench", spinners(2000));
  e.frame();
  PlainSpinners plain(2000);
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, plainTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) e.scene()->runUpdates();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) plain.advance(e.time().deltaTime);
    const auto t2 = Clock::now();
    engineTime += t1 - t0;
    plainTime += t2 - t1;
  }
  const double batches = static_cast<double>(state.iterations()) * kBatch;
  const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / batches;
  const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / batches;
  state.counters["engine_us"] = engineUs;
  state.counters["plain_us"] = plainUs;
  state.counters["ratio"] = plainUs > 0.0 ? engineUs / plainUs : 0.0;
}
BENCHMARK(DispatchEngineOverPlain);

platform::Routine longWait() { co_await platform::Wait(1.0e9f); }

void FrameWithWaitingRoutines(benchmark::State& state) {
  platform::Engine& e = freshEngine();
  e.loadSceneFromJson("bench", R"({"objects": [{"name": "Host"}]})");
  platform::SceneObject* host = e.scene()->find("/Host");
  auto* holder = host->addComponent<Spinner>();
  for (int i = 0; i < state.range(0); ++i) holder->startRoutine(longWait());
  e.frame();
  for (auto _ : state) e.scene()->routines().resumeDue();
}
BENCHMARK(FrameWithWaitingRoutines)->Arg(10000);

void EmptyFrame(benchmark::State& state) {
  platform::Engine& e = freshEngine();
  e.loadSceneFromJson("bench", R"({"objects": []})");
  e.frame();
  for (auto _ : state) e.frame();
}
BENCHMARK(EmptyFrame);

void AllocationsPerSteadyFrame(benchmark::State& state) {
  platform::Engine& e = freshEngine();
  e.loadSceneFromJson("bench", spinners(200));
  auto* holder = e.scene()->find("/S0")->getComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) holder->startRoutine(longWait());
  e.frames(10);
  const long before = allocationCount();
  long frames = 0;
  for (auto _ : state) {
    e.frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(AllocationsPerSteadyFrame);

}  // namespace bench

BENCHMARK_MAIN();
