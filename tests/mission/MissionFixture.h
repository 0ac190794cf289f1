// A small engine for the mission-scene tests: the scenes live in a fresh
// folder (a stand-in main menu, scene 1, the mission scene as index 2 and
// "loading"), so buttons that reload or leave the scene really load files.
// Services are in memory and recording: profile, adverts, analytics, audio,
// debug log, OS links and a fixed configuration. Tests of the shipped scene
// file switch to the game's scene folder instead. Time runs in fixed 1/40 s
// frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mission/General.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/scene/Scene.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/DesktopOs.h"
#include "platform/services/LocalAdverts.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/store/ProfileStore.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace missiontest {

// Scene indices of the fixture's scene list.
constexpr int kMenuScene = 0;
constexpr int kMissionScene = 2;
constexpr int kLoadingScene = 3;

// The mission scene in miniature: the controller wired to 30 set-ups, the
// end screens with their texts, the loading panel, crosshair, head-shot
// image, pause panel with the volume and sensitivity sliders, sound sources
// on their own objects and a rifle rig tagged "Player".
nlohmann::json smallMissionScene();

class MissionTest : public ::testing::Test {
 public:
  MissionTest();
  ~MissionTest() override;

  // Writes the mission scene file, sets "currentmission" and loads the scene;
  // with firstFrame, runs the first frame so the controller has started.
  void play(int mission, bool firstFrame = true);
  void play(int mission, const nlohmann::json& scene, bool firstFrame = true);
  // Puts the engine on the game's own scene folder instead; play(mission)
  // then loads the real mission scene.
  void useGameScenes();
  void frames(int n) { engine->frames(n); }
  // Whole frames covering this many seconds of real time.
  void seconds(double s);

  platform::Scene& scene() { return *engine->scene(); }
  platform::SceneObject& obj(const std::string& path);
  bool active(const std::string& path) { return obj(path).activeSelf(); }
  std::string text(const std::string& path);
  game::General& general();
  float timeScale() { return engine->time().timeScale; }

  std::vector<std::string> analyticsLines();  // "LevelStart 3"
  std::vector<std::string> audioLines();      // "/Audio/End oneshot complete", "* pauseall"

  void attachServices();

  testsupport::TempFolder dataFolder;
  std::filesystem::path dataDir = dataFolder.path;
  bool gameScenes = false;
  testsupport::TestServices services;
  platform::ProfileStore& profile = services.profile;
  platform::Clock& clock = services.clock;
  platform::LocalAdverts& adverts = services.adverts;
  platform::LocalAnalytics& analytics = services.analytics;
  platform::AudioSystem& audio = services.audio;
  platform::DebugLog& log = services.log;
  platform::Config& config = services.config;
  platform::DesktopOs& os = services.os;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace missiontest
