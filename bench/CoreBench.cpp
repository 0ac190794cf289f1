// Costs of the frame loop itself: component dispatch against a hand-written
// loop, waiting routines, an empty frame, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

void DispatchHandWritten(benchmark::State& state) {
  platform::Engine& e = freshEngine();
  e.loadSceneFromJson("bench", spinners(2000));
  e.frame();
  std::vector<Spinner*> list = e.scene()->componentsOfType<Spinner>();
  // The same work per object, called directly instead of through the engine.
  for (auto _ : state) {
    for (Spinner* s : list) s->Spinner::update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(DispatchHandWritten);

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
