// A small engine for the menu-side tests: an in-memory profile, a clock that
// stands still until a test moves it, seeded random numbers, recording
// adverts and OS links, and a web check that answers as told. Scenes come
// from JSON strings; loads by index or name find empty stand-in scenes with
// the build's names, so a route can be followed without the other screens'
// content. MenuScenesTest plays on the real scene folder instead.
#pragma once

#include <filesystem>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Random.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/scene/Scene.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/DesktopOs.h"
#include "platform/services/LocalAdverts.h"
#include "platform/services/WebClient.h"
#include "platform/store/ProfileStore.h"
#include "support/TestServices.h"

namespace menutest {

// Answers at once, unless a test makes it a slow server: then it answers
// beside the frame thread once the test lets go of the gate.
class FakeWeb : public platform::WebClient {
 public:
  bool online = true;
  bool slow = false;
  std::mutex gate;
  std::vector<std::string> urls;
  std::vector<int> timeouts;
  bool get(const std::string& url, int timeoutMs) override {
    std::lock_guard hold(gate);
    urls.push_back(url);
    timeouts.push_back(timeoutMs);
    return online;
  }
  bool answersAtOnce() const override { return !slow; }
};

// 16 August 2017, 2:23 PM: any fixed moment will do.
inline platform::DateTime startMoment() { return platform::DateTime{2017, 8, 16, 14, 23, 0}; }

// The fixtures folder sits in tests/, beside the project's scenes/ folder.
inline std::string sceneDir() {
  return (std::filesystem::path(SNIPER_TEST_FIXTURES).parent_path().parent_path() / "scenes").string();
}
// A folder of empty scenes under the build's scene names, made once per run.
std::string standInSceneDir();

class MenuTest : public ::testing::Test {
 protected:
  explicit MenuTest(const std::string& dataDir = standInSceneDir());
  ~MenuTest() override;

  void load(const std::string& json, int index = 0, const std::string& name = "test");
  void frames(int n) { engine->frames(n); }
  // Presses the button at `path` (the test fails if it takes no press), then
  // runs `framesAfter` frames.
  void press(const std::string& path, int framesAfter = 1);

  platform::Scene& scene() { return *engine->scene(); }
  platform::SceneObject& obj(const std::string& path);
  template <class T>
  T& comp(const std::string& path) {
    T* c = obj(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  std::string text(const std::string& path);
  bool active(const std::string& path) { return obj(path).activeSelf(); }

  // Minutes (may be negative) on the fixture's clock.
  void advanceMinutes(double m) { clock.advance(m * 60.0); }
  std::string stamp(double minutesFromNow) const;

  testsupport::TestServices services{7};
  platform::ProfileStore& profile = services.profile;
  platform::Clock& clock = services.clock;
  platform::Random& random = services.random;
  platform::LocalAdverts& adverts = services.adverts;
  platform::DesktopOs& os = services.os;
  FakeWeb web;
  platform::DebugLog& log = services.log;
  platform::Config& config = services.config;
  platform::AudioSystem& audio = services.audio;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace menutest
