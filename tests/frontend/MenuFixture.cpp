#include "frontend/MenuFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SceneProbe.h"

namespace menutest {

namespace {
platform::Config testConfig() {
  return platform::Config::of(nlohmann::json::parse(R"({
    "adverts": {"bannerUnit": "banner-unit", "interstitialUnit": "inter-unit", "videoGameId": "video-id"},
    "internetCheck": "http://check.test/ping",
    "store": {"game": "https://store.test/game", "newerEdition": "https://store.test/newer"},
    "shareLink": "https://store.test/share",
    "apps": {
      "quorvath": {"store": "https://store.test/quorvath", "appId": "test.quorvath"},
      "belmire": {"store": "https://store.test/belmire", "panelStore": "https://store.test/belmire-panel",
                  "appId": "test.belmire"},
      "tindral": {"store": "https://store.test/tindral", "appId": "test.tindral"},
      "ospreth": {"store": "https://store.test/ospreth", "appId": "test.ospreth"},
      "vantlow": {"store": "https://store.test/vantlow", "appId": "test.vantlow"}
    }
  })"));
}
}  // namespace

namespace {
// The stand-in scenes live as long as the test run.
struct StandInScenes {
  std::filesystem::path dir;
  // The process id keeps test runs going on at the same time out of each other's folders.
  StandInScenes() : dir(std::filesystem::temp_directory_path() / ("menu-scenes-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    // The order is the build index the tests count on: Gateway is 1, Mission 2, loading 3 and
    // Barracks 4.
    const char* names[] = {"MainMenu", "Gateway", "Mission", "loading", "Barracks", "Station", "StationLevels", "ShipLevels", "CityLevels"};
    nlohmann::json list = {{"scenes", nlohmann::json::array()}};
    for (const char* name : names) {
      const std::string file = std::string(name) + ".json";
      list["scenes"].push_back({{"name", name}, {"file", file}});
      std::ofstream(dir / file) << R"({"objects": [{"name": ")" << name << R"("}]})";
    }
    std::ofstream(dir / "scenes.json") << list.dump();
  }
  ~StandInScenes() {
    // With an error code the removal reports failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

std::string standInSceneDir() {
  // Built on the first call and removed when the program exits.
  static const StandInScenes scenes;
  return scenes.dir.string();
}

MenuTest::MenuTest(const std::string& dataDir) {
  config = testConfig();
  clock.set(startMoment());
  engine = std::make_unique<platform::Engine>(dataDir);
  services.attach(*engine);
  // Comes after attach, so the fixture's own web service is the one in place.
  engine->services().web = &web;
}

// The engine holds a pointer to the web member, so it goes first, before the members are
// destroyed.
MenuTest::~MenuTest() { engine.reset(); }

void MenuTest::press(const std::string& path, int framesAfter) {
  platform::Button* button = obj(path).getComponent<platform::Button>();
  // A failed assertion leaves only this helper; the calling test runs on.
  ASSERT_NE(button, nullptr) << path;
  ASSERT_TRUE(button->press()) << path;
  frames(framesAfter);
}

void MenuTest::load(const std::string& json, int index, const std::string& name) {
  engine->loadSceneFromJson(name, json, index);
}

platform::SceneObject& MenuTest::obj(const std::string& path) { return testsupport::SceneProbe(*engine).obj(path); }

std::string MenuTest::text(const std::string& path) { return comp<platform::Text>(path).text; }

std::string MenuTest::stamp(double minutesFromNow) const {
  // A negative number gives a past time; 1.5 is 90 seconds ahead of the test clock.
  return platform::formatDateTime(platform::addSeconds(clock.now(), minutesFromNow * 60.0));
}

}  // namespace menutest
