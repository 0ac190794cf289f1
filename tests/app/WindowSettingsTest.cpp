// The window opens as the player left it: size, fullscreen and the frame
// rate asked for are kept in window.json in the settings folder.
#include "app/WindowSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/SettingsFolder.h"
#include "AppTestFolder.h"
#include "InProcessCommand.h"
#include "app/WindowBackend.h"
#include "platform/Engine.h"
#include "platform/services/DesktopOs.h"

namespace {

// The two literals are joined at compile time, so SNIPER_TEST_FIXTURES has to be a string literal.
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
  std::string moved;
  EXPECT_EQ(app::WindowSettings::pathFor(folder.file("p.db"), moved), folder.file("window.json"));
  EXPECT_EQ(moved, "");
}

// A folder in its place used to abort the game, a named pipe to hang its
// start for ever: only a plain file of a sane size is read, anything else
// is moved aside with a message and the window opens as the first time.
TEST(WindowSettings, WhatIsNotAPlainFileOfASaneSizeIsMovedAsideUnread) {
  namespace fs = std::filesystem;
  apptest::TestFolder folder;
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* told;
  } cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }, "is a folder"},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a named pipe"},
      {"endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
      {"huge file",
       [](const std::string& p) { testsupport::writeFile(p, "{\"width\": 1600" + std::string(100000, ' ') + "}"); },
       "is larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string profile = folder.file(std::string(c.what) + "/p.db");
    fs::create_directories(fs::path(profile).parent_path());
    const std::string path = folder.file(std::string(c.what) + "/window.json");
    c.make(path);
    std::string notice;
    const app::WindowSettings s = app::WindowSettings::load(path, notice);
    EXPECT_EQ(s.width, 1280);
    EXPECT_NE(notice.find(c.told), std::string::npos) << notice;
    EXPECT_NE(notice.find(path + ".damaged-1"), std::string::npos) << notice;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".damaged-1")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    // The next save writes a real file where it was.
    std::string error;
    ASSERT_TRUE(s.save(path, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  }
}

// Settings live in the desktop's configuration folder; a window.json that
// earlier games kept beside the default profile moves there once.
TEST(WindowSettings, SettingsMoveOnceFromTheDataFolderToTheConfigurationFolder) {
  namespace fs = std::filesystem;
  apptest::TestFolder folder;
  std::map<std::string, std::string> vars = {{"XDG_DATA_HOME", folder.file("data")},
                                             {"XDG_CONFIG_HOME", folder.file("config")},
                                             {"HOME", folder.file("home")}};
  const app::DataPaths::Environment env = [&](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
  const std::string former = folder.file("data/sniper/window.json");
  const std::string settings = folder.file("config/sniper/window.json");
  EXPECT_EQ(app::DataPaths::profilePath("", env), folder.file("data/sniper/profile.db")) << "the profile stays";

  folder.write("data/sniper/window.json", R"({"width": 1600})");
  std::string notice;
  EXPECT_EQ(app::SettingsFolder::fileFor("window.json", "", env, notice), settings);
  EXPECT_NE(notice.find("moved"), std::string::npos) << notice;
  EXPECT_EQ(testsupport::readFile(settings), R"({"width": 1600})");
  EXPECT_FALSE(fs::exists(former));

  // Once moved, the new place wins; a file that reappears at the old place is left alone.
  folder.write("data/sniper/window.json", R"({"width": 900})");
  notice.clear();
  EXPECT_EQ(app::SettingsFolder::fileFor("window.json", "", env, notice), settings);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(testsupport::readFile(settings), R"({"width": 1600})");
  EXPECT_EQ(testsupport::readFile(former), R"({"width": 900})");

  // A chosen profile keeps its settings beside it; nothing moves.
  EXPECT_EQ(app::SettingsFolder::fileFor("window.json", folder.file("mine/p.db"), env, notice),
            folder.file("mine/window.json"));
  vars["SNIPER_PROFILE"] = folder.file("theirs/p.db");
  EXPECT_EQ(app::SettingsFolder::fileFor("window.json", "", env, notice), folder.file("theirs/window.json"));
  EXPECT_EQ(testsupport::readFile(former), R"({"width": 900})");

  // Without XDG_CONFIG_HOME (or with a relative one) the folder is ~/.config/sniper.
  vars.erase("SNIPER_PROFILE");
  vars["XDG_CONFIG_HOME"] = "relative/config";
  EXPECT_EQ(app::DataPaths::settingsFolder("", env), folder.file("home/.config/sniper"));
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

  // A folder where window.json belongs is told about and moved aside; the game starts.
  std::filesystem::remove(folder.file("window.json"));
  std::filesystem::create_directory(folder.file("window.json"));
  const auto odd = apptest::runInProcess({"--profile", profile, "--data", kFixtures});
  EXPECT_EQ(odd.status, 0) << odd.err;
  EXPECT_NE(odd.err.find("is a folder, not a settings file"), std::string::npos) << odd.err;
  EXPECT_EQ(window.asked.width, 1280);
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
