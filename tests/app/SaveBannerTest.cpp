// The player is told in the game's own window when progress cannot be
// saved: the banner shows over whatever screen is up with the reason, follows
// a scene change, and gives way to a short "saved" note once the disk takes
// the changes again.
#include "app/SaveBanner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppTestFolder.h"
#include "app/GameSession.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/FaultyVfs.h"
#include "platform/store/ProfileMirror.h"
#include "platform/ui/Text.h"
#include "support/SceneProbe.h"

namespace {

class SaveBannerTest : public testing::Test {
 protected:
  SaveBannerTest() {
    platform::StaticRegistry::instance().resetAll();
    app::SessionOptions o;
    o.profilePath = folder.file("profile.db");
    o.messages = &told;
    session = std::make_unique<app::GameSession>(o);
  }
  platform::Engine& engine() { return session->engine(); }
  // The banner's part (Unsaved or Saved) when it is on screen; null otherwise.
  platform::SceneObject* shown(const std::string& part) {
    platform::SceneObject* banner = engine().scene()->find("/SaveWarning");
    if (!banner || !banner->activeInHierarchy()) return nullptr;
    platform::SceneObject* o = banner->find(part);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  std::string textOf(platform::SceneObject* part, const std::string& child) {
    return part->find(child)->getComponent<platform::Text>()->text;
  }
  void earn(int cash) {
    session->services().profile().addInt("cash", cash);
    engine().frame();
  }

  storetest::FaultyVfs disk;  // before the profile opens, so its files go through it
  apptest::TestFolder folder;
  std::ostringstream told;
  std::unique_ptr<app::GameSession> session;
};

TEST_F(SaveBannerTest, AFailingDiskShowsTheWarningWithItsReasonOverEveryScreenUntilItIsSaved) {
  engine().frames(3);
  EXPECT_EQ(engine().scene()->find("/SaveWarning"), nullptr) << "nothing is placed while saving works";

  disk.setMode(storetest::FaultyVfs::Mode::DiskFull);
  earn(250);
  platform::SceneObject* warning = shown("Unsaved");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(shown("Saved"), nullptr);
  EXPECT_EQ(textOf(warning, "Title"), "PROGRESS CANNOT BE SAVED");
  EXPECT_NE(textOf(warning, "Reason").find("disk is full"), std::string::npos) << textOf(warning, "Reason");

  // A scene change while the disk is full: the next scene shows it too.
  engine().loadScene("Barracks");
  engine().frames(2);
  ASSERT_EQ(engine().scene()->name(), "Barracks");
  ASSERT_NE(shown("Unsaved"), nullptr);
  earn(250);
  engine().frames(40);
  ASSERT_NE(shown("Unsaved"), nullptr);

  // Space returns: the changes are stored, a short note says so, then it goes.
  disk.setMode(storetest::FaultyVfs::Mode::PassThrough);
  engine().frame();
  EXPECT_EQ(shown("Unsaved"), nullptr);
  platform::SceneObject* saved = shown("Saved");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(textOf(saved, "Title"), "PROGRESS SAVED");
  engine().frames(static_cast<int>(app::SaveBanner::kSavedNoteSeconds * 40) - 2);
  EXPECT_NE(shown("Saved"), nullptr);
  engine().frames(2);
  EXPECT_EQ(shown("Saved"), nullptr);
  EXPECT_EQ(shown("Unsaved"), nullptr);
  EXPECT_FALSE(session->services().profile().hasPendingChanges());
  EXPECT_EQ(platform::ProfileStore::openForReading(folder.file("profile.db"))->getInt("cash"), 500);

  // The console heard it once each way.
  const std::string log = told.str();
  EXPECT_EQ(log.find("progress cannot be saved"), log.rfind("progress cannot be saved")) << log;
  EXPECT_NE(log.find("progress is saved again"), std::string::npos) << log;
}

TEST(SaveBanner, TheReasonLineKeepsTheDisksWordsAndSaysNothingIsLost) {
  const char* kept = ". The game keeps your progress and saves it as soon as it can.";
  const struct {
    const char* reason;
    std::string line;
  } cases[] = {
      {"cannot save the profile /home/p/.local/share/sniper/profile.db: database or disk is full",
       std::string("Database or disk is full") + kept},
      {"cannot save the profile /tmp/a: b/profile.db: disk I/O error", std::string("Disk I/O error") + kept},
      {"the profile was opened for reading only", std::string("The profile was opened for reading only") + kept},
      {"", std::string("The profile cannot be written") + kept},
  };
  for (const auto& c : cases) EXPECT_EQ(app::SaveBanner::reasonLine(c.reason), c.line) << c.reason;
}

TEST_F(SaveBannerTest, ThePausedGameStillShowsTheNoteForItsRealTime) {
  disk.setMode(storetest::FaultyVfs::Mode::DiskFull);
  earn(250);
  ASSERT_NE(shown("Unsaved"), nullptr);
  engine().time().timeScale = 0.0f;
  disk.setMode(storetest::FaultyVfs::Mode::PassThrough);
  engine().frame();
  ASSERT_NE(shown("Saved"), nullptr);
  engine().frames(static_cast<int>(app::SaveBanner::kSavedNoteSeconds * 40));
  EXPECT_EQ(shown("Saved"), nullptr);
}

// A host's mirror of the profile (a page's IndexedDB): told of every commit,
// urgent when a reward is in it; its failure shows the same banner with its
// own words, and its recovery the same "saved" note.
struct RecordingMirror : platform::ProfileMirror {
  std::vector<std::pair<bool, bool>> told;  // (stored, urgent) per frame
  std::string error;
  void afterCommit(bool stored, bool urgent) override { told.emplace_back(stored, urgent); }
  bool holding() const override { return false; }
  std::string lastError() const override { return error; }
};

TEST(SaveBannerMirror, TheMirrorHearsEachCommitAndItsFailureShowsTheBannerWithItsWords) {
  platform::StaticRegistry::instance().resetAll();
  apptest::TestFolder folder;
  std::ostringstream told;
  RecordingMirror mirror;
  app::SessionOptions o;
  o.profilePath = folder.file("profile.db");
  o.messages = &told;
  o.profileMirror = &mirror;
  app::GameSession session(o);
  platform::Engine& engine = session.engine();
  engine.frames(3);
  mirror.told.clear();

  platform::ProfileStore& profile = session.services().profile();
  profile.addInt("cash", 100);
  engine.frame();
  profile.setFloat("volume", profile.getFloat("volume") + 0.25f);
  engine.frame();
  engine.frame();  // nothing changed
  profile.setInt("gold", profile.getInt("gold") + 5);
  profile.commit();  // between frames, as the console's pref does
  engine.frame();
  EXPECT_EQ(mirror.told,
            (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {false, false}, {true, true}}));

  const auto banner = [&](const std::string& part) -> platform::SceneObject* {
    platform::SceneObject* b = engine.scene()->find("/SaveWarning");
    platform::SceneObject* p = b && b->activeInHierarchy() ? b->find(part) : nullptr;
    return p && p->activeInHierarchy() ? p : nullptr;
  };
  mirror.error = "cannot keep the profile in this browser: the browser's storage for this site is full";
  engine.frame();
  platform::SceneObject* warning = banner("Unsaved");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->find("Reason")->getComponent<platform::Text>()->text,
            "The browser's storage for this site is full. The game keeps your progress and saves it as soon as it "
            "can.");
  EXPECT_NE(told.str().find("progress cannot be saved: cannot keep the profile in this browser"), std::string::npos)
      << told.str();

  mirror.error.clear();
  engine.frame();
  EXPECT_EQ(banner("Unsaved"), nullptr);
  EXPECT_NE(banner("Saved"), nullptr);
  EXPECT_NE(told.str().find("progress is saved again"), std::string::npos);
}

}  // namespace
