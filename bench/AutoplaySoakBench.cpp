// Long play in one process: chapter missions, or region levels, auto-played
// back to back on a profile file, as a player who never closes the game.
// Reported: resident memory after 1,000 and after all of them (goal: 10,000
// missions within 2 MB of the first 1,000), and the analytics files' size,
// which must stay capped. SNIPER_SOAK_MISSIONS and SNIPER_SOAK_LEVELS set
// the numbers (default 10,000 missions, about ten minutes on one core, and
// 2,040 region levels, sixty rounds of the 34).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "platform/reflect/TypeInfo.h"
#include "selection/RegionLevels.h"

namespace {

double residentMB() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int wanted(const char* variable, int fallback) {
  const char* v = std::getenv(variable);
  const int n = v ? std::atoi(v) : 0;
  return n >= 1000 ? n : fallback;
}

std::uintmax_t sizeOr0(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// Plays `total` games back to back on one profile file through `playOne(session, i)`
// (true when won) and reports memory, wins and the analytics files' size.
void soak(benchmark::State& state, const char* countName, int total,
          const std::function<bool(app::GameSession&, int)>& playOne) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sniper-soak-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const std::string folder = mkdtemp(buffer.data()) ? buffer.data() : ".";
  double after1000 = 0, afterAll = 0;
  int won = 0;
  std::string analytics;
  for (auto _ : state) {
    app::SessionOptions so;
    so.loadFirstScene = false;
    so.profilePath = folder + "/profile.db";
    auto session = std::make_unique<app::GameSession>(so);
    analytics = app::LocalServices::analyticsPathFor(so.profilePath);
    for (int i = 0; i < total; ++i) {
      platform::StaticRegistry::instance().resetAll();
      won += playOne(*session, i) ? 1 : 0;
      if (i + 1 == 1000) after1000 = residentMB();
    }
    afterAll = residentMB();
  }
  state.counters[countName] = total;
  state.counters["won"] = won;
  state.counters["rss_after_1000_MB"] = after1000;
  state.counters["rss_after_all_MB"] = afterAll;
  state.counters["growth_MB"] = afterAll - after1000;
  state.counters["analytics_KB"] =
      static_cast<double>(sizeOr0(analytics) + sizeOr0(analytics + ".1")) / 1024.0;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void ThousandsOfMissions(benchmark::State& state) {
  soak(state, "missions", wanted("SNIPER_SOAK_MISSIONS", 10000), [](app::GameSession& session, int i) {
    return app::AutoplayCommand::playMission(session, 1 + i % 30, 7, 150).won;
  });
}

BENCHMARK(ThousandsOfMissions)->Unit(benchmark::kSecond)->Iterations(1);

void ThousandsOfRegionLevels(benchmark::State& state) {
  // Every level of the three playable regions, in order, round after round.
  std::vector<std::pair<int, int>> levels;
  for (int region = 1; region <= 3; ++region)
    for (int level = 1; level <= game::RegionLevels::region(region)->levels; ++level) levels.emplace_back(region, level);
  const int total = wanted("SNIPER_SOAK_LEVELS", 60 * static_cast<int>(levels.size()));
  soak(state, "levels", total, [&levels](app::GameSession& session, int i) {
    const auto [region, level] = levels[static_cast<size_t>(i) % levels.size()];
    return app::AutoplayCommand::playRegionLevel(session, region, level, 7, 150).won;
  });
}

BENCHMARK(ThousandsOfRegionLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
