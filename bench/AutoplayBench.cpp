// All thirty chapter missions auto-played headless back to back on the game's
// own mission scene, each from a fresh load with the same seed, as the
// campaign plays them. Reported: the CPU time of the whole run (goal: under
// 2 s on one core), the frames played and the missions won, which must stay
// 30: a change meant only to make play faster must not change a game.
// The same for the 34 region levels (goal: under 3 s), which must all stay won.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "platform/reflect/TypeInfo.h"
#include "selection/RegionLevels.h"

namespace {

constexpr int kMissions = 30;
constexpr uint32_t kSeed = 7;

void AllChapterMissions(benchmark::State& state) {
  app::SessionOptions so;
  so.loadFirstScene = false;  // a profile in memory, no menu
  auto session = std::make_unique<app::GameSession>(so);
  int frames = 0, won = 0;
  for (auto _ : state) {
    frames = 0;
    won = 0;
    for (int n = 1; n <= kMissions; ++n) {
      platform::StaticRegistry::instance().resetAll();
      const app::AutoplayResult r = app::AutoplayCommand::playMission(*session, n, kSeed, 150);
      frames += r.frames;
      won += r.won ? 1 : 0;
    }
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = frames;
  state.counters["won"] = won;
}

BENCHMARK(AllChapterMissions)->Unit(benchmark::kMillisecond)->Iterations(3);

void AllRegionLevels(benchmark::State& state) {
  app::SessionOptions so;
  so.loadFirstScene = false;
  auto session = std::make_unique<app::GameSession>(so);
  int frames = 0, won = 0;
  for (auto _ : state) {
    frames = 0;
    won = 0;
    for (int region = game::RegionLevels::kTrainYard; region <= game::RegionLevels::kDestroyedCity; ++region)
      for (int n = 1; n <= game::RegionLevels::region(region)->levels; ++n) {
        platform::StaticRegistry::instance().resetAll();
        const app::AutoplayResult r = app::AutoplayCommand::playRegionLevel(*session, region, n, kSeed, 150);
        frames += r.frames;
        won += r.won ? 1 : 0;
      }
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = frames;
  state.counters["won"] = won;
}

BENCHMARK(AllRegionLevels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
