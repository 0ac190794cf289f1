// The rotating promotion panel and the share link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "ads/ShareNetwork.h"
#include "ads/VideoBannerHandler.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"

namespace {

using game::MainMenu;
using game::VideoBannerHandler;
using menutest::MenuTest;

// All three panels start inactive, so a panel seen active was switched on during the test.
const char* kPanelScene = R"({"objects": [
  {"name": "Promo", "components": [{"type": "VideoBannerHandler", "belmire": "/Belmire", "ospreth": "/Ospreth",
     "vantlow": "/Vantlow"}]},
  {"name": "Belmire", "active": false}, {"name": "Ospreth", "active": false}, {"name": "Vantlow", "active": false}]})";

// Gives each test process its own folder of pretend installed applications, named by process id so
// that parallel runs don't share it. The folder is registered with the fake system in the
// constructor, before a test loads its scene.
class Promotion : public MenuTest {
 protected:
  Promotion() {
    apps = std::filesystem::temp_directory_path() / ("promo-apps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(apps);
    os.setApplicationDirs({apps.string()});
  }
  ~Promotion() override { std::filesystem::remove_all(apps); }
  // An app counts as installed here by having a desktop entry named after its id.
  void install(const std::string& id) { std::ofstream(apps / (id + ".desktop")) << "[Desktop Entry]\n"; }
  VideoBannerHandler& panel() { return comp<VideoBannerHandler>("/Promo"); }
  // Joins the names of the active panels in a fixed order: empty means none is showing, and two at
  // once would give a joined name that matches no expected value.
  std::string shown() {
    std::string s;
    for (const char* p : {"Belmire", "Ospreth", "Vantlow"})
      if (active(std::string("/") + p)) s += p;
    return s;
  }
  std::filesystem::path apps;
};

TEST_F(Promotion, AdCheckShowsTheDrawnAppUnlessInstalled) {
  load(kPanelScene);
  install("test.ospreth");
  VideoBannerHandler& p = panel();
  // The cases run in order on one scene, so each starts from the panel the last one left. Draw 2
  // is the installed app and leaves Vantlow up; 0 and 4 name no panel and leave Belmire up.
  struct Case {
    int drawn;
    const char* shownAfter;
  } cases[] = {{1, "Belmire"}, {3, "Vantlow"}, {2, "Vantlow"}, {1, "Belmire"}, {0, "Belmire"}, {4, "Belmire"}};
  for (const Case& c : cases) {
    p.adRandom = c.drawn;
    p.AdCheckOnTime();
    EXPECT_EQ(shown(), c.shownAfter) << c.drawn;
  }
}

TEST_F(Promotion, TheDrawRepeatsEveryFourSecondsAndOnlyOnline) {
  MainMenu::connectionStatus = false;
  load(kPanelScene);
  // One frame is enough for the first draw, which happens even offline.
  frames(1);
  const int first = panel().adRandom;
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 3);
  EXPECT_EQ(shown(), "");  // offline: the panels keep their state

  MainMenu::connectionStatus = true;
  std::set<int> drawn;
  // Forty rounds of four seconds make it very unlikely that a fair draw misses one of the three
  // numbers.
  for (int i = 0; i < 40; ++i) {
    frames(160);  // 4 s
    drawn.insert(panel().adRandom);
    EXPECT_FALSE(shown().empty());
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST_F(Promotion, WithEveryAppInstalledThePanelsStayAsTheyAre) {
  for (const char* id : {"test.belmire", "test.ospreth", "test.vantlow"}) install(id);
  MainMenu::connectionStatus = true;
  load(kPanelScene);
  // Switched on by hand, so the test would notice the panel being hidden as well as another being
  // shown.
  obj("/Ospreth").setActive(true);
  frames(2000);
  EXPECT_EQ(shown(), "Ospreth");
}

TEST_F(Promotion, StoreButtonsOpenWithoutAConnection) {
  MainMenu::connectionStatus = false;
  load(kPanelScene);
  // Empties the call record first, so that the three calls counted below come from the buttons
  // alone.
  os.drain();
  panel().Belmire();
  panel().Ospreth();
  panel().Vantlow();
  const std::vector<std::string> calls = os.drain();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0].find("https://store.test/belmire-panel"), std::string::npos);
  EXPECT_NE(calls[1].find("https://store.test/ospreth"), std::string::npos);
  EXPECT_NE(calls[2].find("https://store.test/vantlow"), std::string::npos);
}

TEST_F(Promotion, ShareHandsTheLinkToTheShareSheet) {
  struct Case {
    const char* sceneLink;
    const char* shared;
  } cases[] = {{"", "https://store.test/share"}, {"https://elsewhere.test/x", "https://elsewhere.test/x"}};
  for (const Case& c : cases) {
    // The link is spliced into the scene's JSON; the empty one must fall back to the default share
    // address.
    load(std::string(R"({"objects": [{"name": "Share", "components": [{"type": "ShareNetwork", "link": ")") +
         c.sceneLink + R"("}]}]})");
    os.drain();
    comp<game::ShareNetwork>("/Share").shareText();
    const std::vector<std::string> calls = os.drain();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(c.shared), std::string::npos) << calls[0];
  }
}

}  // namespace
