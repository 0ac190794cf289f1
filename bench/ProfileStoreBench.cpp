// What the profile costs a frame: a changed value committed to a real file
// (an integer, which is flushed to the disk before the commit returns, and a
// setting, which is not), and the per-frame writes of values that did not
// change.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/ProfileStore.h"

namespace {

// A profile file in a fresh temporary folder, removed afterwards.
class BenchProfile {
 public:
  BenchProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sniper-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) folder_ = buffer.data();
    store = platform::ProfileStore::open(folder_ + "/profile.db");
    for (int i = 0; i < 100; ++i) store->setInt("key" + std::to_string(i), i);  // a profile of realistic size
    store->setInt("cash", 500);
    store->setFloat("sensitivity", 5.0f);
    store->setFloat("volume", 0.5f);
    store->commit();
  }
  ~BenchProfile() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::unique_ptr<platform::ProfileStore> store;

 private:
  std::string folder_;
};

void ChangedValueAndCommit(benchmark::State& state) {
  BenchProfile profile;
  int cash = 0;
  for (auto _ : state) {
    profile.store->setInt("cash", ++cash);
    profile.store->commit();
  }
}
BENCHMARK(ChangedValueAndCommit);

// A settings slider being dragged: a float changes every frame.
void ChangedSettingAndCommit(benchmark::State& state) {
  BenchProfile profile;
  float volume = 0.0f;
  for (auto _ : state) {
    volume += 0.001f;
    profile.store->setFloat("volume", volume);
    profile.store->commit();
  }
}
BENCHMARK(ChangedSettingAndCommit);

void UnchangedWrite(benchmark::State& state) {
  BenchProfile profile;
  for (auto _ : state) profile.store->setFloat("sensitivity", 5.0f);
}
BENCHMARK(UnchangedWrite);

// The menus' frame: both settings written back unchanged, then the engine's commit.
void UnchangedSettingsFrame(benchmark::State& state) {
  BenchProfile profile;
  for (auto _ : state) {
    profile.store->setFloat("sensitivity", 5.0f);
    profile.store->setFloat("volume", 0.5f);
    profile.store->commit();
  }
}
BENCHMARK(UnchangedSettingsFrame);

void Read(benchmark::State& state) {
  BenchProfile profile;
  for (auto _ : state) benchmark::DoNotOptimize(profile.store->getInt("cash"));
}
BENCHMARK(Read);

}  // namespace

BENCHMARK_MAIN();
