// The profile under faults from outside: a second game on the same profile,
// a full disk, a power cut, and files that someone else has edited.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>

#include "platform/store/FaultyVfs.h"
#include "platform/store/ProfileLock.h"
#include "platform/store/ProfileStore.h"
#include "platform/store/TempFolder.h"
#include "support/PrivateMount.h"

namespace {

using platform::ProfileStore;
using storetest::FaultyVfs;
using storetest::TempFolder;

std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(ProfileFaults, OneGameAtATimeHoldsAProfileWhileOthersMayLook) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The first game: holds the profile until the parent says it is done.
    auto store = ProfileStore::open(path);
    store->setInt("cash", 750);
    store->commit();
    char c = 'r';
    if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) != 1) _exit(2);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  EXPECT_TRUE(platform::ProfileLock::isHeld(path));
  const std::string refused = messageOf([&] { ProfileStore::open(path); });
  EXPECT_NE(refused.find("in use by another game (process " + std::to_string(child)), std::string::npos) << refused;
  // Looking is still allowed, and sees what the game stored.
  auto reader = ProfileStore::openForReading(path);
  EXPECT_EQ(reader->getInt("cash"), 750);
  reader->setInt("cash", 1);
  reader->commit();
  EXPECT_NE(reader->lastError(), "") << "a reader must not write over the game";
  reader.reset();

  ASSERT_EQ(write(done[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(platform::ProfileLock::isHeld(path));
  auto next = ProfileStore::open(path);
  EXPECT_EQ(next->getInt("cash"), 750);
  // In one process too, a second game on the profile is refused.
  EXPECT_NE(messageOf([&] { ProfileStore::open(path); }).find("in use"), std::string::npos);
}

// Two games on one file under two names would each write back the balance
// they read, so one reward would be lost: every name shares one lock.
TEST(ProfileFaults, EveryNameOfOneProfileFileSharesItsLock) {
  namespace fs = std::filesystem;
  TempFolder dir;
  const std::string path = dir.file("p.db");
  fs::create_directory(dir.file("sub"));
  const struct {
    const char* name;
    std::function<std::string()> make;  // another name of the same file
  } cases[] = {
      {"hard link", [&] { fs::create_hard_link(path, dir.file("hard.db")); return dir.file("hard.db"); }},
      {"symbolic link", [&] { fs::create_symlink(path, dir.file("soft.db")); return dir.file("soft.db"); }},
      {"link to the folder", [&] { fs::create_directory_symlink(dir.path, dir.file("again")); return dir.file("again/p.db"); }},
      {"dotted path", [&] { return dir.file("sub/../p.db"); }},
  };
  int rewards = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileStore::open(path);  // the file exists before its other name is made
    const std::string other = c.make();
    {
      auto first = ProfileStore::open(path);
      const std::string refused = messageOf([&] { ProfileStore::open(other); });
      EXPECT_NE(refused.find("in use by another game"), std::string::npos) << refused;
      EXPECT_NE(refused.find("process " + std::to_string(::getpid())), std::string::npos) << refused;
      first->addInt("cash", 250);
      ++rewards;
    }
    {
      // The other way round too: a game under the other name keeps the first name out.
      auto second = ProfileStore::open(other);
      EXPECT_NE(messageOf([&] { ProfileStore::open(path); }).find("in use"), std::string::npos);
      second->addInt("cash", 250);
      ++rewards;
    }
    EXPECT_EQ(ProfileStore::openForReading(path)->getInt("cash"), 250 * rewards);
  }
}

// The lock file is written (it names the holder), so it must be our own
// plain file: never a link through which another file would be overwritten.
TEST(ProfileFaults, ALockFileThatIsNotAPlainFileOfOursIsRefusedAndNothingIsWritten) {
  namespace fs = std::filesystem;
  TempFolder dir;
  const std::string victim = dir.write("victim.txt", "precious words that must stay as they are\n");
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"symbolic link to a file", [&](const std::string& lock) { fs::create_symlink(victim, lock); }},
      {"dangling symbolic link", [&](const std::string& lock) { fs::create_symlink(dir.file("made-by-us"), lock); }},
      {"hard link to a file", [&](const std::string& lock) { fs::create_hard_link(victim, lock); }},
      {"folder", [&](const std::string& lock) { fs::create_directory(lock); }},
      {"named pipe", [&](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string(c.name) + ".db");
    const std::string lock = platform::ProfileLock::lockPathFor(path);
    c.make(lock);
    const std::string refused = messageOf([&] { ProfileStore::open(path); });
    EXPECT_NE(refused.find(lock), std::string::npos) << refused;
    EXPECT_NE(refused.find("not a plain file"), std::string::npos) << refused;
    EXPECT_EQ(storetest::readBytes(victim), "precious words that must stay as they are\n");
    EXPECT_FALSE(fs::exists(dir.file("made-by-us")));
    EXPECT_FALSE(platform::ProfileLock::isHeld(path));
  }
  if (::geteuid() == 0) {
    // Another user's file: the lock would not be ours to keep.
    const std::string path = dir.file("theirs.db");
    const std::string lock = dir.write("theirs.db.lock", "");
    ASSERT_EQ(::chown(lock.c_str(), 4242, 4242), 0);
    EXPECT_NE(messageOf([&] { ProfileStore::open(path); }).find("not a plain file"), std::string::npos);
  }
}

TEST(ProfileFaults, AFullDiskKeepsEveryChangePendingUntilSpaceReturns) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  FaultyVfs vfs;
  auto store = ProfileStore::open(path);
  store->setInt("cash", 500);
  store->commit();
  ASSERT_EQ(store->lastError(), "");

  vfs.setMode(FaultyVfs::Mode::DiskFull);
  for (int frame = 0; frame < 300; ++frame) {
    store->addInt("cash", 250);
    if (frame % 7 == 0) store->setString("DailyBonus", "8/16/2017 2:23:00 PM");
    store->commit();
  }
  EXPECT_GT(vfs.writes(), 0);
  EXPECT_NE(store->lastError().find("full"), std::string::npos) << store->lastError();
  EXPECT_TRUE(store->hasPendingChanges());
  EXPECT_EQ(ProfileStore::openForReading(path)->getInt("cash"), 500) << "nothing reached the file";

  vfs.setMode(FaultyVfs::Mode::PassThrough);
  store->commit();
  EXPECT_EQ(store->lastError(), "");
  EXPECT_FALSE(store->hasPendingChanges());
  auto reader = ProfileStore::openForReading(path);
  EXPECT_EQ(reader->getInt("cash"), 500 + 300 * 250);
  EXPECT_EQ(reader->getString("DailyBonus"), "8/16/2017 2:23:00 PM");
}

// A disk that is full before the game starts: the message says so, rather
// than "disk I/O error", for a new profile and for one already there.
TEST(ProfileFaults, AFullDiskAtTheStartIsCalledAFullDisk) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "profile already there" : "new profile");
    TempFolder dir;
    const std::string folder = dir.file("disk");
    std::filesystem::create_directory(folder);
    const auto outcome = testsupport::inPrivateMount(folder, testsupport::MountKind::TinyDisk, [&](std::string& report) {
      const std::string path = folder + "/p.db";
      if (existing) ProfileStore::open(path)->setInt("cash", 500);
      {
        std::FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
        const std::string block(1024, 'x');
        while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        if (filler) std::fclose(filler);
      }
      report = messageOf([&] {
        auto store = ProfileStore::open(path);
        store->addInt("cash", 250);
        store->commit();
        if (!store->lastError().empty()) throw std::runtime_error(store->lastError());
      });
      return report.find("disk is full") != std::string::npos;
    });
    if (!outcome.available) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_TRUE(outcome.passed) << outcome.report;
  }
}

// One game's worth of progress on a profile, with the power going at the
// cut-th write: rewards (integers), a claim (text) and settings (floats).
// Returns the cash the game was told had been stored.
int playUntilThePowerGoes(const std::string& path, std::mt19937& random) {
  int reported = 0;
  auto store = ProfileStore::open(path);
  reported = store->getInt("cash");
  const int rewards = std::uniform_int_distribution<int>(1, 12)(random);
  for (int i = 0; i < rewards; ++i) {
    store->addInt("cash", 250);
    if (random() % 3 == 0) store->setFloat("volume", static_cast<float>(random() % 100) / 100.0f);
    if (random() % 4 == 0) store->setString("DailyBonus", "8/" + std::to_string(1 + i) + "/2017 2:23:00 PM");
    store->commit();
    if (store->lastError().empty()) reported = store->getInt("cash");
    // Settings alone, as a slider drag commits them.
    store->setFloat("sensitivity", static_cast<float>(i));
    store->commit();
  }
  return reported;
}

TEST(ProfileFaults, APowerCutAtAnyWriteLosesNoReportedRewardAndDamagesNothing) {
  TempFolder dir;
  const std::string base = dir.file("base.db");
  {
    auto store = ProfileStore::open(base);
    for (int i = 0; i < 60; ++i) store->setInt("mission" + std::to_string(i), 1);
    store->setInt("cash", 1000);
  }
  const std::string baseBytes = storetest::readBytes(base);
  FaultyVfs vfs;
  std::mt19937 random(20170816);
  constexpr int kCuts = 1000;
  int cutsThatHit = 0;
  constexpr int kCutsPerGame = 20;
  uint32_t seed = 0;
  int64_t writes = 0;
  for (int run = 0; run < kCuts; ++run) {
    const std::string path = dir.file("run.db");
    for (const char* side : {"", "-wal", "-shm"}) std::remove((path + side).c_str());
    storetest::writeBytes(path, baseBytes);
    if (run % kCutsPerGame == 0) {
      // A new game, played once without a cut to know how many writes it makes.
      seed = static_cast<uint32_t>(random());
      std::mt19937 dry(seed);
      vfs.setMode(FaultyVfs::Mode::PowerCutAtWrite, 0);
      playUntilThePowerGoes(path, dry);
      writes = vfs.writes();
      ASSERT_GT(writes, 0);
      for (const char* side : {"", "-wal", "-shm"}) std::remove((path + side).c_str());
      storetest::writeBytes(path, baseBytes);
    }

    std::mt19937 game(seed);
    vfs.setMode(FaultyVfs::Mode::PowerCutAtWrite, std::uniform_int_distribution<int64_t>(1, writes)(random));
    const int reported = playUntilThePowerGoes(path, game);
    cutsThatHit += vfs.powerCut() ? 1 : 0;
    vfs.restore();
    // The wal-index is memory, gone with the power.
    std::remove((path + "-shm").c_str());

    // Looked at through the layer too, so its closing skips the real flushes.
    vfs.setMode(FaultyVfs::Mode::PowerCutAtWrite, 0);
    auto after = ProfileStore::open(path);
    ASSERT_EQ(after->notice(), "") << "run " << run << ": the profile was damaged";
    ASSERT_TRUE(after->unreadableValues().empty()) << "run " << run;
    const int cash = after->getInt("cash");
    // A reward not yet reported may or may not have made it; a reported one must have.
    ASSERT_TRUE(cash == reported || cash == reported + 250) << "run " << run << ": stored " << cash << ", reported " << reported;
    ASSERT_EQ(after->getInt("mission59"), 1) << "run " << run;
  }
  EXPECT_EQ(cutsThatHit, kCuts);
}

// A raw SQLite connection for building hostile files.
void execRaw(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(why);
}

TEST(ProfileFaults, AProfileWithSchemaTheGameDidNotMakeIsMovedAside) {
  TempFolder dir;
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"recursive trigger",
       "CREATE TRIGGER loop AFTER INSERT ON profile BEGIN INSERT INTO profile VALUES (new.key || 'x', new.kind, 0); END;"},
      {"row-adding trigger", "CREATE TABLE log (a); CREATE TRIGGER t AFTER UPDATE ON profile BEGIN INSERT INTO log VALUES (1); END;"},
      {"extra table", "CREATE TABLE other (a)"},
      {"view", "CREATE VIEW v AS SELECT * FROM profile"},
      {"index", "CREATE INDEX i ON profile (value)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string(c.name) + ".db");
    {
      auto store = ProfileStore::open(path);
      store->setInt("cash", 500);
    }
    execRaw(path, c.sql);
    auto store = ProfileStore::open(path);
    EXPECT_NE(store->notice().find(path + ".damaged-1"), std::string::npos) << store->notice();
    EXPECT_FALSE(store->hasKey("cash"));
    store->setInt("cash", 1);
    store->commit();
    EXPECT_EQ(store->lastError(), "");
  }
}

TEST(ProfileFaults, AStoredValueOfTheWrongKindReadsAsAbsentAndIsReported) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  {
    auto store = ProfileStore::open(path);
    store->setInt("gold", 5);
  }
  execRaw(path,
          "INSERT INTO profile VALUES ('cash', 0, 'lots'), ('xp', 0, 2.5), ('volume', 1, 'loud'), "
          "('name', 2, NULL), ('energy', 0, 12), ('odd', 1, 'nan');");
  auto store = ProfileStore::open(path);
  EXPECT_EQ(store->notice(), "");
  const auto& reports = store->unreadableValues();
  ASSERT_EQ(reports.size(), 4u);
  for (const char* key : {"\"cash\"", "\"xp\"", "\"volume\"", "\"name\""}) {
    bool named = false;
    for (const auto& r : reports) named = named || r.find(key) != std::string::npos;
    EXPECT_TRUE(named) << key;
  }
  EXPECT_FALSE(store->hasKey("cash"));
  EXPECT_EQ(store->getInt("cash"), 0);
  EXPECT_EQ(store->getFloat("volume"), 0.0f);
  EXPECT_EQ(store->getInt("energy"), 12);
  EXPECT_EQ(store->getInt("gold"), 5);
  EXPECT_TRUE(std::isnan(store->getFloat("odd")));
  // The next reward replaces the bad value, and the report goes away.
  store->addInt("cash", 250);
  store.reset();
  EXPECT_EQ(ProfileStore::open(path)->unreadableValues().size(), 3u);
}

TEST(ProfileFaults, BalancesStopAtTheEndsOfTheRange) {
  auto store = ProfileStore::inMemory();
  store->setInt("cash", 2147483647 - 100);
  EXPECT_EQ(store->addInt("cash", 250), 2147483647);
  EXPECT_EQ(store->addInt("cash", 250), 2147483647);
  EXPECT_EQ(store->addInt("cash", -47), 2147483600);
  store->setInt("debt", -2147483647);
  EXPECT_EQ(store->addInt("debt", -1500), -2147483647 - 1);
  EXPECT_EQ(store->addInt("fresh", 15), 15);
}

}  // namespace
