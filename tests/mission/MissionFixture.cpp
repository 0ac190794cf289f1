/*
 * Builds a mission world on disk and reads back what happened in it. JSON helpers assemble a
 * miniature scene, the constructor writes it with three marker scenes into a temporary folder, and
 * an engine is created over that folder and joined to the recording services. A test then calls
 * play, which rewrites the mission file, stores the mission number and loads the scene, before it
 * advances frames and inspects objects, texts, analytics or audio. The readers look at the scene
 * currently loaded, so play has to come first.
 */
#include "mission/MissionFixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "platform/audio/AudioEvent.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Text.h"
#include "support/SceneProbe.h"

namespace missiontest {

namespace {

using nlohmann::json;

platform::Config testConfig() {
  return platform::Config::of(json::parse(R"({
    "apps": {
      "quorvath": {"store": "https://store.test/quorvath", "appId": "test.quorvath"},
      "belmire": {"store": "https://store.test/belmire", "panelStore": "https://store.test/belmire-panel",
                  "appId": "test.belmire"},
      "tindral": {"store": "https://store.test/tindral", "appId": "test.tindral"}
    },
    "installedApps": ["test.tindral"]
  })"));
}

json object(const std::string& name, json components = json::array(), json children = json::array()) {
  return json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

json hidden(json o) {
  o["active"] = false;
  return o;
}

// The dash is neither a number nor a level text, so a test that reads "0" or "Level 4" knows the
// controller wrote it.
json label(const std::string& name) { return object(name, json::array({{{"type", "Text"}, {"text", "-"}}})); }

// The clip key is left out entirely when no clip is given, as for "End", whose clips are named on
// the controller instead.
json soundSource(const std::string& name, const std::string& clip = "") {
  json source = {{"type", "AudioSource"}};
  if (!clip.empty()) source["clip"] = clip;
  return object(name, json::array({source}));
}

json slider(const std::string& name, float maxValue) {
  return object(name, json::array({{{"type", "Slider"}, {"maxValue", maxValue}}}));
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// an engine can load it.
void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string markerScene(const std::string& name) { return json{{"objects", {object(name)}}}.dump(); }

}  // namespace

json smallMissionScene() {
  json setups = json::array();
  json levels = json::array();
  // Set-ups and paths are pushed in the same order, so index n - 1 of the levels list belongs to
  // mission n: index 0 is "/Missions/Mission1". Every set-up starts inactive, so an active one has
  // been switched on by the running scene.
  for (int n = 1; n <= game::General::kMissionCount; ++n) {
    const std::string name = "Mission" + std::to_string(n);
    setups.push_back(hidden(object(name, json::array(), json::array({object("Marker")}))));
    levels.push_back("/Missions/" + name);
  }
  // These strings are paths to objects built further down. Renaming or moving an object there
  // means changing its path here as well.
  json controller = {
      {"type", "General"},
      {"levels", levels},
      {"completePanel", "/Canvas/Complete"},
      {"failedUi", "/Canvas/Failed"},
      {"loadingUi", "/Canvas/Loading"},
      {"crosshairPanel", "/Canvas/Crosshair"},
      {"headShot", "/Canvas/HeadShot"},
      {"pauseUi", "/Canvas/Pause"},
      {"endAudio", "/Audio/End"},
      {"completedClip", "complete"},
      {"failedClip", "failed"},
      {"shootingSound", "/Audio/Shooting"},
      {"bgSoundCalm", "/Audio/Calm"},
      {"volumeBar", "/Canvas/Pause/Volume"},
      {"sensitivitybar", "/Canvas/Pause/Sensitivity"},
      {"basicCash", "/Canvas/Complete/BasicCash"},
      {"basicGold", "/Canvas/Complete/BasicGold"},
      {"cashBonus", "/Canvas/Complete/CashBonus"},
      {"goldBonus", "/Canvas/Complete/GoldBonus"},
      {"combinedCash", "/Canvas/Complete/CombinedCash"},
      {"combinedGold", "/Canvas/Complete/CombinedGold"},
      {"xpLevel", "/Canvas/Complete/XpLevel"},
  };
  json rig = object("Rig", json::array({{{"type", "Player_Controller"}}}));
  rig["tag"] = "Player";
  json completeTexts = json::array();
  // These names must match the last part of the controller's "/Canvas/Complete/..." paths.
  for (const char* t : {"BasicCash", "BasicGold", "CashBonus", "GoldBonus", "CombinedCash", "CombinedGold", "XpLevel"})
    completeTexts.push_back(label(t));
  json canvas = object("Canvas", json::array({{{"type", "Canvas"}}}),
                       json::array({
                           hidden(object("Complete", json::array(), completeTexts)),
                           hidden(object("Failed")),
                           hidden(object("Loading")),
                           object("Crosshair"),
                           hidden(object("HeadShot")),
                           hidden(object("Pause", json::array(),
                                         json::array({slider("Volume", 1.0f), slider("Sensitivity", 5.0f)}))),
                       }));
  json audioObjects =
      object("Audio", json::array(), json::array({soundSource("End"), soundSource("Shooting", "gunfire"), soundSource("Calm", "calm")}));
  return json{{"objects",
               json::array({object("Controller", json::array({controller})), rig,
                            object("Missions", json::array(), setups), audioObjects, canvas})}};
}

MissionTest::MissionTest() {
  config = testConfig();
  writeFile(dataDir / "Menu.json", markerScene("MenuMarker"));
  writeFile(dataDir / "Gateway.json", markerScene("GatewayMarker"));
  writeFile(dataDir / "Mission.json", smallMissionScene().dump());
  writeFile(dataDir / "Loading.json", markerScene("LoadingMarker"));
  // The order of this list fixes the scene indices: MainMenu 0, Gateway 1, Mission 2, loading 3.
  // The header's scene constants rely on it, so a scene inserted before the end shifts them.
  engine = std::make_unique<platform::Engine>(dataDir.string(), platform::SceneList::of({{"MainMenu", "Menu.json"},
                                                                                        {"Gateway", "Gateway.json"},
                                                                                        {"Mission", "Mission.json"},
                                                                                        {"loading", "Loading.json"}}));
  attachServices();
}

// The old engine is destroyed before the new one is built, so the two never share the services.
// The new engine needs its own attachServices call, and the flag then stops play from writing a
// miniature mission file.
void MissionTest::useGameScenes() {
  engine.reset();
  engine = std::make_unique<platform::Engine>(std::string(SNIPER_TEST_FIXTURES) + "/../../scenes");
  attachServices();
  gameScenes = true;
}

void MissionTest::attachServices() {
  services.attach(*engine);
  // Each component draws from its own random numbers here, as in a scene
  // played without a shared source.
  engine->services().random = nullptr;
}

// The engine goes first, while the services and the temporary folder it was using still exist.
MissionTest::~MissionTest() { engine.reset(); }

void MissionTest::play(int mission, bool firstFrame) { play(mission, smallMissionScene(), firstFrame); }

// The mission number is stored before the load so that the scene can read it from its first step.
// It is not range-checked, which lets tests play missions 0 and 31.
void MissionTest::play(int mission, const nlohmann::json& scene, bool firstFrame) {
  if (!gameScenes) writeFile(dataDir / "Mission.json", scene.dump());
  profile.setInt("currentmission", mission);
  engine->loadSceneNow(kMissionScene);
  if (firstFrame) engine->frame();
}

// Rounds to the nearest frame, because a quotient just under 12 for 0.3 s would be cut to 11 by a
// plain cast. At 1/40 s a frame, 0.25 s gives 10 frames and 0.01 s gives none.
void MissionTest::seconds(double s) {
  frames(static_cast<int>(std::lround(s / platform::Time::kHeadlessFrame)));
}

platform::SceneObject& MissionTest::obj(const std::string& path) { return testsupport::SceneProbe(*engine).obj(path); }

std::string MissionTest::text(const std::string& path) {
  auto* t = obj(path).getComponent<platform::Text>();
  if (!t) throw std::runtime_error("no text on " + path);
  return t->text;
}

game::General& MissionTest::general() {
  auto* g = scene().firstOfType<game::General>(true);
  if (!g) throw std::runtime_error("no General in the scene");
  return *g;
}

// Draining empties the record, so each call returns just the events since the previous one. An
// event without "levelindex" ends in "null".
std::vector<std::string> MissionTest::analyticsLines() {
  std::vector<std::string> out;
  for (const auto& e : analytics.drain()) out.push_back(e.name + " " + e.values.value("levelindex", json()).dump());
  return out;
}

std::vector<std::string> MissionTest::audioLines() {
  std::vector<std::string> out;
  for (const auto& e : audio.drain()) {
    // An event with no source is shown as "*", and the clip is added only if there is one, which
    // gives "* pauseall" but "/Audio/End oneshot complete".
    std::string line = (e.source.empty() ? "*" : e.source) + " " + platform::AudioEvent::name(e.what);
    if (!e.clip.empty()) line += " " + e.clip;
    out.push_back(line);
  }
  return out;
}

}  // namespace missiontest
