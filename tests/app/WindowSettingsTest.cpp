// The window opens as the player left it: size, fullscreen and the frame
// rate asked for are kept in window.json beside the profile.
#include "app/WindowSettings.h"

#include <gtest/gtest.h>

#include "AppTestFolder.h"
#include "InProcessCommand.h"
#include "app/WindowBackend.h"
#include "platform/Engine.h"
#include "platform/services/DesktopOs.h"

namespace {

constexpr const char* kFixtures = SNIPER_TEST_FIXTURES "/console";

TEST(WindowSettings, ReadsWhatWasSavedAndFallsBackFieldByFieldOnNonsense) {
  apptest::TestFolder folder;
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    int width, height, fps;
    bool fullscreen;
    bool notice;
  };
  const Case cases[] = {
      {"no file", nullptr, 1280, 720, 0, false, false},
      {"saved", R"({"width": 1600, "height": 900, "fullscreen": true, "fps": 120})", 1600, 900, 120, true, false},
      {"out of range or wrong kinds", R"({"width": 5, "height": "big", "fullscreen": 1, "fps": -3})", 1280, 720, 0,
       false, false},
      {"not JSON", "width=1600", 1280, 720, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.text ? folder.write("window.json", c.text) : folder.file("none.json");
    std::string notice;
    const app::WindowSettings s = app::WindowSettings::load(path, notice);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.frameRate, c.fps);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(!notice.empty(), c.notice) << notice;
  }

  app::WindowSettings saved;
  saved.width = 1000;
  saved.height = 600;
  saved.fullscreen = true;
  std::string error, notice;
  const std::string path = folder.file("deeper/window.json");
  ASSERT_TRUE(saved.save(path, error)) << error;
  const app::WindowSettings back = app::WindowSettings::load(path, notice);
  EXPECT_EQ(back.width, 1000);
  EXPECT_EQ(back.height, 600);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_EQ(app::WindowSettings::pathFor(folder.file("p.db")), folder.file("window.json"));
}

// Stands in for the window: records what it was asked and leaves the window
// as the test says.
struct FakeWindow {
  app::WindowRequest asked;
  int leftWidth = 0, leftHeight = 0;
  bool leftFullscreen = false;
  bool linksLaunched = false;  // whether the game's links reached the browser while the window ran
  FakeWindow() {
    app::WindowBackend& b = app::WindowBackend::installed();
    b.run = [this](platform::Engine& engine, const app::WindowRequest& r, std::string&) {
      asked = r;
      const auto* os = dynamic_cast<const platform::DesktopOs*>(engine.services().os.get());
      linksLaunched = os && os->launching();
      if (r.finished) r.finished(leftWidth, leftHeight, leftFullscreen);
      return 0;
    };
  }
  ~FakeWindow() { app::WindowBackend::installed() = app::WindowBackend{}; }
};

TEST(WindowSettings, TheGameOpensTheWindowAsItWasLeftUnlessTheCommandLineSaysOtherwise) {
  apptest::TestFolder folder;
  const std::string profile = folder.file("p.db");
  FakeWindow window;
  window.leftWidth = 1500;
  window.leftHeight = 800;
  window.leftFullscreen = true;
  ASSERT_EQ(apptest::runInProcess({"--profile", profile, "--data", kFixtures}).status, 0);
  EXPECT_EQ(window.asked.width, 1280);  // a first start
  EXPECT_FALSE(window.asked.fullscreen);
  EXPECT_EQ(window.asked.frameRate, 0);

  window.leftFullscreen = false;
  ASSERT_EQ(apptest::runInProcess({"--profile", profile, "--data", kFixtures}).status, 0);
  EXPECT_EQ(window.asked.width, 1500);
  EXPECT_EQ(window.asked.height, 800);
  EXPECT_TRUE(window.asked.fullscreen);

  const auto o = apptest::runInProcess({"--profile", profile, "--data", kFixtures, "--width", "640", "--fps", "90"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(window.asked.width, 640);
  EXPECT_EQ(window.asked.height, 800);
  EXPECT_EQ(window.asked.frameRate, 90);
  EXPECT_FALSE(window.asked.fullscreen);

  EXPECT_EQ(apptest::runInProcess({"--fps", "0"}).status, 2);
}

// RATE US, MORE, SHARE and the store buttons open the player's browser
// from the window; headless, in the console and in tests the OS service
// keeps only recording them (it starts with launching off).
TEST(WindowSettings, TheWindowedGameHandsLinksToTheBrowser) {
  apptest::TestFolder folder;
  FakeWindow window;
  const auto o = apptest::runInProcess({"--profile", folder.file("p.db"), "--data", kFixtures});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(window.linksLaunched);
}

}  // namespace
