/*
 * Checks how a game session finds its data, starts its services and copes with damaged or missing
 * files. The folder tests call the path functions directly, with the environment either really set
 * or handed in as a function. The others fill SessionOptions, construct a GameSession and look at
 * its scene, services and notices: a damaged profile shows up as a notice, broken game data as an
 * exception from the constructor. What a session leaves on disk is read back once it has ended.
 */
#include "app/DataPaths.h"
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "AppTestFolder.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/store/ProfileStore.h"

namespace {

constexpr const char* kFixtures = SNIPER_TEST_FIXTURES "/console";

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable, while an empty string sets it to empty; the folder test
  // needs both states. The name is kept as a pointer and used again in the destructor, so it must
  // outlive this object, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old text is copied before the variable changes, because setenv or unsetenv may
    // invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, so the destructor can remove it again instead of
  // leaving it set to an empty string.
  std::optional<std::string> old_;
};

TEST(GameSession, DataFolderComesFromOptionThenEnvironmentThenBuild) {
  struct Case {
    const char* option;
    const char* env;
    std::string expected;
  };
  // An empty option and an empty variable both count as not given: the last two rows reach the
  // build's folder whether SNIPER_DATA is empty or unset.
  const Case cases[] = {
      {"/from/option", "/from/env", "/from/option"},
      {"", "/from/env", "/from/env"},
      {"", "", SNIPER_DATA_DIR},
      {"", nullptr, SNIPER_DATA_DIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " / " + (c.env ? c.env : "(unset)"));
    ScopedEnv env("SNIPER_DATA", c.env);
    EXPECT_EQ(app::GameSession::dataDirFor(c.option), c.expected);
  }
}

TEST(GameSession, AnInstalledGameFindsItsScenesBesideItselfNeverInTheSources) {
  apptest::TestFolder folder;
  // The expected folder follows from the program's path: usr/games/sniper leads to
  // usr/share/games/sniper/scenes, and opt/games/sniper to opt/share/games/sniper/scenes even
  // though nothing was written there.
  const std::string installed = folder.write("usr/share/games/sniper/scenes/scenes.json", "{}");
  const std::string installedScenes = std::filesystem::path(installed).parent_path().string();
  const std::string bare = (folder.path / "opt/games/sniper").string();  // nothing beside it
  const auto noEnv = [](const char*) -> const char* { return nullptr; };
  const auto envData = [](const char* name) -> const char* {
    return std::string(name) == "SNIPER_DATA" ? "/from/env" : nullptr;
  };
  struct Case {
    const char* what;
    std::string option;
    bool env;
    std::string executable;
    std::string expected;
  };
  const Case cases[] = {
      {"installed", "", false, folder.file("usr/games/sniper"), installedScenes},
      {"environment first", "", true, folder.file("usr/games/sniper"), "/from/env"},
      {"option first", "/from/option", true, folder.file("usr/games/sniper"), "/from/option"},
      {"nothing beside it: the installed place, not the sources", "", false, bare,
       (folder.path / "opt/share/games/sniper/scenes").string()},
      {"the build folder's own programs", "", false, std::string(SNIPER_BINARY), SNIPER_DATA_DIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two lambdas have different types, so one is converted to Environment to give the
    // conditional a common type.
    EXPECT_EQ(app::DataPaths::scenesFolder(c.option, c.env ? app::DataPaths::Environment(envData) : noEnv, c.executable),
              c.expected);
  }
}

TEST(GameSession, WiresEveryServiceAndLoadsTheFirstScene) {
  apptest::TestFolder folder;
  app::SessionOptions o;
  o.dataDir = kFixtures;
  o.profilePath = folder.file("player/profile.db");
  {
    // The inner block ends the session before the profile and the analytics file are read back, so
    // the checks after it see what reached the disk.
    app::GameSession session(o);
    platform::Engine& e = session.engine();
    ASSERT_NE(e.scene(), nullptr);
    EXPECT_EQ(e.scene()->index(), 0);
    EXPECT_EQ(e.scene()->name(), "Menu");
    const platform::Services& s = e.services();
    for (const void* service : {static_cast<const void*>(s.profile), static_cast<const void*>(s.clock),
                                static_cast<const void*>(s.random), static_cast<const void*>(s.analytics),
                                static_cast<const void*>(s.adverts), static_cast<const void*>(s.os),
                                static_cast<const void*>(s.web), static_cast<const void*>(s.log),
                                static_cast<const void*>(s.config), static_cast<const void*>(s.audio)})
      EXPECT_NE(service, nullptr);
    EXPECT_TRUE(session.notices().empty());

    // The end of a frame commits the profile, so another reader sees it.
    s.profile->setInt("coins", 250);
    e.frame();
    EXPECT_FALSE(s.profile->hasPendingChanges());
    // No frame runs after this event, so the check below also shows that it reaches the file
    // without one.
    s.analytics->customEvent("LevelStart", {{"levelindex", 4}});
  }
  EXPECT_EQ(platform::ProfileStore::open(o.profilePath)->getInt("coins"), 250);
  // Analytics land beside the profile.
  const std::string events = apptest::readFile(folder.file("player/analytics.jsonl"));
  EXPECT_NE(events.find("LevelStart"), std::string::npos) << events;
  EXPECT_NE(events.find("\"levelindex\":4"), std::string::npos) << events;
}

TEST(GameSession, ADamagedProfileIsSetAsideAndThePlayerTold) {
  apptest::TestFolder folder;
  const std::string profile = folder.write("profile.db", "this is not a profile at all, just some text\n");
  app::SessionOptions o;
  o.dataDir = kFixtures;
  o.profilePath = profile;
  app::GameSession session(o);
  ASSERT_EQ(session.notices().size(), 1u);
  EXPECT_NE(session.notices()[0].find(profile), std::string::npos) << session.notices()[0];
  EXPECT_EQ(session.services().profile().list().size(), 0u);
}

// Older builds wrote the daily bonus's claim past year 9999 as
// "1/1/10001 ...", and every start offered the bonus again. Now it reads as a
// claim in the future: three starts a minute apart tell it once each, and
// none offers the claim.
TEST(GameSession, AClaimStoredPastYear9999IsToldAtStartAndNoStartOffersTheBonusAgain) {
  apptest::TestFolder folder;
  const std::string path = folder.file("profile.db");
  {
    auto profile = platform::ProfileStore::open(path);
    profile->setInt("firstbonus", 1);
    profile->setInt("cash", 1000);
    profile->setString("DailyBonus", "1/1/10001 12:00:00 AM");
  }
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    // Each turn stands for a fresh start of the program, so statics left by the previous session
    // are reset first, while the profile file carries over.
    platform::StaticRegistry::instance().resetAll();
    app::SessionOptions o;
    o.profilePath = path;
    // Holds back the first scene so that the clock is set before any scene runs.
    o.loadFirstScene = false;
    app::GameSession session(o);
    int told = 0;
    for (const std::string& notice : session.notices()) told += notice.find("\"DailyBonus\"") != std::string::npos;
    EXPECT_EQ(told, 1);
    session.services().clock().set(platform::DateTime{2026, 3, 1, 12, start, 0});
    platform::Engine& e = session.engine();
    e.loadSceneNow(0);
    e.frames(3);
    e.scene()->find("/Canvas/DailyBonus")->setActive(true);  // the player opens the bonus
    e.frames(3);
    EXPECT_FALSE(e.scene()->find("/Canvas/DailyBonus/Claim")->activeSelf());
  }
  // The balance is still the 1000 stored at the beginning, so no start paid out the bonus.
  EXPECT_EQ(platform::ProfileStore::openForReading(path)->getInt("cash"), 1000);
}

TEST(GameSession, BrokenDataIsRefusedWithTheFileNamed) {
  apptest::TestFolder folder;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    const char* messagePart;
  };
  const std::string scenes = R"({"scenes": [{"name": "Only", "file": "Only.json"}]})";
  // The rows differ in what is wrong: no scene list at all, a good list and scene with unreadable
  // configuration, and a good list whose scene has a number where a name belongs.
  const Case cases[] = {
      {"no scene list", {}, "scenes.json"},
      {"broken configuration", {{"scenes.json", scenes}, {"Only.json", R"({"objects": []})"}, {"config.json", "{oops"}},
       "config.json"},
      {"broken first scene", {{"scenes.json", scenes}, {"Only.json", R"({"objects": [{"name": 3}]})"}}, "Only.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = folder.file(c.name);
    // The first row writes no files, so without this its folder would not exist and the row would
    // test a missing folder instead of a missing scene list.
    std::filesystem::create_directories(dir);
    for (const auto& [name, text] : c.files) folder.write(std::string(c.name) + "/" + name, text);
    app::SessionOptions o;
    o.dataDir = dir;
    try {
      app::GameSession session(o);
      ADD_FAILURE() << "the session started";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  }
}

}  // namespace
