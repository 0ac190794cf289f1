// One of each outside service a test's engine runs with, all in memory: the
// profile, a settable clock, seeded random numbers, analytics and adverts that
// only record, desktop OS links that launch nothing, the debug log, a
// configuration and the audio record. attach() hands them to an engine; they
// must outlive it. A fixture that needs a different one (a web client that
// answers as told, a configuration with keys) sets that slot after attach().
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Random.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/DesktopOs.h"
#include "platform/services/LocalAdverts.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/store/ProfileStore.h"

namespace platform {
class Engine;
}

namespace testsupport {

class TestServices {
 public:
  // The OS service looks in no application folder, so no test depends on
  // what this machine has installed.
  explicit TestServices(uint32_t seed = 7) : random(seed) { os.setApplicationDirs({}); }
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  // Every service above into engine.services(); the web stays the null one
  // (no page answers) unless the fixture gives its own.
  void attach(platform::Engine& engine);

  std::unique_ptr<platform::ProfileStore> profileStore = platform::ProfileStore::inMemory();
  platform::ProfileStore& profile = *profileStore;
  platform::Clock clock;
  platform::Random random;
  platform::LocalAdverts adverts;
  platform::LocalAnalytics analytics{&clock};
  platform::AudioSystem audio;
  platform::DebugLog log;
  platform::Config config;
  platform::DesktopOs os{&config, false};
};

}  // namespace testsupport
