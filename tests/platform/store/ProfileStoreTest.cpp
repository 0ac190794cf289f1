/*
 * Checks a key-value store that holds ints, floats and strings in an SQLite file: what it returns,
 * when it writes, and how it starts when the file at its path is damaged or foreign. Setters
 * change the values in memory at once and mark them pending, and a commit carries them to the
 * file. Inner blocks and temporaries matter here: a store closes when it goes out of scope, so the
 * next open reads what reached the disk. Raw SQLite connections and plain byte writes build the
 * hostile files and hold locks. An empty notice means the file was accepted, otherwise it names
 * where the old one was moved.
 */
#include "platform/store/ProfileStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "platform/store/TempFolder.h"

namespace {

using platform::ProfileStore;
using platform::ValueKind;
using storetest::readBytes;
using storetest::TempFolder;
using storetest::writeBytes;
namespace fs = std::filesystem;

// Compares floats by bit pattern, since == calls -0.0f and 0.0f equal and finds a NaN unequal even
// to itself.
uint32_t bitsOf(float v) { return std::bit_cast<uint32_t>(v); }

// A raw SQLite connection for fixtures and for holding the file's lock.
struct RawDb {
  sqlite3* db = nullptr;
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  // Closing also drops any lock or open transaction the connection still holds, so the scope of a
  // RawDb decides how long it affects the file.
  ~RawDb() { sqlite3_close(db); }
  // Runs several statements from one string in order and returns the SQLite result code, which
  // callers compare with SQLITE_OK where success matters.
  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

TEST(ProfileStore, KeepsTheThreeKindsApart) {
  auto store = ProfileStore::inMemory();
  // One key is set under three kinds; each setter must leave the other two values alone.
  store->setInt("k", 5);
  store->setFloat("k", 2.5f);
  store->setString("k", "five");
  store->setInt("onlyInt", 7);

  EXPECT_EQ(store->getInt("k"), 5);
  EXPECT_EQ(store->getFloat("k"), 2.5f);
  EXPECT_EQ(store->getString("k"), "five");
  // Another kind's value is not a value of this kind.
  EXPECT_EQ(store->getFloat("onlyInt", -1.0f), -1.0f);
  EXPECT_EQ(store->getString("onlyInt", "none"), "none");
  // Absent keys read as the defaults of their kind, or the given fallback.
  EXPECT_EQ(store->getInt("absent"), 0);
  EXPECT_EQ(store->getFloat("absent"), 0.0f);
  EXPECT_EQ(store->getString("absent"), "");
  EXPECT_EQ(store->getInt("absent", 42), 42);
  EXPECT_TRUE(store->hasKey("onlyInt"));
  EXPECT_FALSE(store->hasKey("absent"));

  // Deletion goes by key, not by kind: one call removes the int, the float and the string stored
  // under "k".
  store->deleteKey("k");
  EXPECT_FALSE(store->hasKey("k"));
  EXPECT_EQ(store->getString("k", "gone"), "gone");
  EXPECT_TRUE(store->hasKey("onlyInt"));
}

TEST(ProfileStore, ValuesSurviveReopeningExactly) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  // Values that a careless round trip would change: 0.1f has no exact binary form, -0.0f can lose
  // its sign, the smallest denormal can turn to zero, and SQLite stores a bound NaN as NULL.
  const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  // The quotes and semicolon would break SQL built by pasting text together. The explicit length
  // 10 keeps the bytes after the embedded nul, where a plain C string would end at "nul".
  const std::string texts[] = {"", "8/16/2017 2:23:00 PM", "line\nbreak 'quote\" ; DROP TABLE profile;--",
                               std::string("nul\0inside", 10), "\xc3\xa9t\xc3\xa9"};
  {
    auto store = ProfileStore::open(path);
    EXPECT_EQ(store->notice(), "");
    store->setInt("min", INT_MIN);
    store->setInt("max", INT_MAX);
    store->setInt("", -3);  // an empty key is a key like any other
    for (size_t i = 0; i < std::size(floats); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i) store->setString("t" + std::to_string(i), texts[i]);
    store->commit();
  }
  auto store = ProfileStore::open(path);
  EXPECT_EQ(store->notice(), "");
  EXPECT_EQ(store->getInt("min"), INT_MIN);
  EXPECT_EQ(store->getInt("max"), INT_MAX);
  EXPECT_EQ(store->getInt(""), -3);
  // Compared as bits so that the NaN can match and a lost minus sign on -0.0f is noticed.
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(bitsOf(store->getFloat("f" + std::to_string(i))), bitsOf(floats[i])) << "float " << i;
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(store->getString("t" + std::to_string(i)), texts[i]);
}

TEST(ProfileStore, OnlyRealChangesArePending) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  auto store = ProfileStore::open(path);
  store->setInt("cash", 500);
  store->setFloat("volume", 0.5f);
  // NaN never equals itself, so a store comparing with == would see a change each time the same
  // NaN is set again.
  store->setFloat("odd", std::numeric_limits<float>::quiet_NaN());
  store->setString("name", "Ann");
  EXPECT_TRUE(store->hasPendingChanges());
  store->commit();
  EXPECT_FALSE(store->hasPendingChanges());
  // The store is still open, so its write-ahead log is on disk. A commit that writes adds to this
  // file, which makes its size a measure of whether anything was written.
  const auto walSize = fs::file_size(path + "-wal");

  // The same values again, as the menus do every frame.
  store->setInt("cash", 500);
  store->setFloat("volume", 0.5f);
  store->setFloat("odd", std::numeric_limits<float>::quiet_NaN());
  store->setString("name", "Ann");
  // Deleting a key that was never there changes nothing, so it must not count as pending either.
  store->deleteKey("never-stored");
  EXPECT_FALSE(store->hasPendingChanges());
  store->commit();
  EXPECT_EQ(fs::file_size(path + "-wal"), walSize) << "an empty commit wrote to the file";

  store->setFloat("volume", 0.75f);
  EXPECT_TRUE(store->hasPendingChanges());
  store->commit();
  EXPECT_GT(fs::file_size(path + "-wal"), walSize);
  // -0 and 0 are different stored values.
  store->setFloat("zero", 0.0f);
  store->commit();
  // The two zeros are equal under ==, so this change is only noticed when the stored bits are
  // compared.
  store->setFloat("zero", -0.0f);
  EXPECT_TRUE(store->hasPendingChanges());
}

TEST(ProfileStore, WritesReachTheFileOnlyOnCommit) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  auto writer = ProfileStore::open(path);
  writer->setInt("cash", 10);
  // A second connection sees only committed data, while the writer already holds 10 in memory. The
  // temporary reader closes at the end of the statement.
  EXPECT_FALSE(ProfileStore::openForReading(path)->hasKey("cash"));
  writer->commit();
  EXPECT_EQ(ProfileStore::openForReading(path)->getInt("cash"), 10);
}

TEST(ProfileStore, DeletionsPersistInTheOrderMade) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  {
    auto store = ProfileStore::open(path);
    store->setInt("a", 1);
    store->setFloat("a", 1.5f);
    store->setInt("b", 2);
    store->setString("c", "three");
    store->commit();
    // Key "a" holds an int and a float, and both rows must go from the file for hasKey to be false
    // after reopening.
    store->deleteKey("a");
    store->commit();
  }
  {
    auto store = ProfileStore::open(path);
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("b"), 2);
    // Wiped, then written again before the same commit: only the new value stays.
    store->setInt("b", 20);
    // The order inside one commit decides the result. Were the wipe applied last, "c" would be
    // lost; were the earlier set of "b" applied after it, 20 would come back.
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("c"));
    store->setString("c", "again");
    store->commit();
  }
  auto store = ProfileStore::open(path);
  // A single entry shows that neither the stored 2 nor the pending 20 survived for "b".
  ASSERT_EQ(store->list().size(), 1u);
  EXPECT_EQ(store->getString("c"), "again");
}

TEST(ProfileStore, ListsEntriesSortedWithTheirTextForm) {
  auto store = ProfileStore::inMemory();
  store->setString("name", "Ann Lee");
  store->setFloat("volume", 0.5f);
  store->setFloat("cash", 0.1f);
  store->setInt("cash", 500);
  store->setInt("BonusDay", -2);
  const auto entries = store->list();
  // The loop below indexes the expected table by entry position, so a wrong count has to stop the
  // test here.
  ASSERT_EQ(entries.size(), 5u);
  // Entries are sorted by key, and under the same key the int comes before the float, although
  // "cash" was set as a float first. The float 0.1f must read "0.1", not its longer exact decimal
  // expansion.
  const struct {
    const char* key;
    ValueKind kind;
    const char* value;
  } expected[] = {{"BonusDay", ValueKind::Int, "-2"},
                  {"cash", ValueKind::Int, "500"},
                  {"cash", ValueKind::Float, "0.1"},
                  {"name", ValueKind::Text, "Ann Lee"},
                  {"volume", ValueKind::Float, "0.5"}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key) << i;
    EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
    EXPECT_EQ(entries[i].value, expected[i].value) << i;
  }
}

TEST(ProfileStore, AKilledProcessKeepsEverythingCommitted) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  constexpr int kCommits = 1500;  // enough for the log to be folded in while commits go on
  // The fork comes before any store is opened, because an SQLite connection must not be carried
  // into a child process.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child never closes the store: it is killed outright.
    auto store = ProfileStore::open(path).release();
    store->setString("energyTime", "8/16/2017 2:23:00 PM");
    for (int i = 1; i <= kCommits; ++i) {
      store->setInt("cash", i);
      store->commit();
    }
    store->setInt("gold", 99);  // changed but never committed
    kill(getpid(), SIGKILL);
    // Reached only if the signal did not end the process. Leaving with _exit keeps the child from
    // running the rest of the test program, and the parent then sees a normal exit and fails the
    // test.
    _exit(3);
  }
  int status = 0;
  // Waiting first makes sure the child and its locks are gone before the parent opens the same
  // file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended otherwise: " << status;

  auto store = ProfileStore::open(path);
  // The killed child had no chance to close its store, so a log may remain beside the file. It
  // belongs to this profile and must be read back, not moved aside as foreign.
  EXPECT_EQ(store->notice(), "");
  EXPECT_EQ(store->getInt("cash"), kCommits);
  EXPECT_EQ(store->getString("energyTime"), "8/16/2017 2:23:00 PM");
  EXPECT_FALSE(store->hasKey("gold"));
}

// Writes a profile, closes it (which folds the log into the main file) and
// returns its bytes.
std::string realProfileBytes(const std::string& path) {
  {
    auto store = ProfileStore::open(path);
    // The values alone take 200 * 40 = 8000 bytes, and with the keys the file passes the 8192
    // bytes that the caller asks for.
    for (int i = 0; i < 200; ++i) store->setString("key" + std::to_string(i), std::string(40, 'x'));
    store->commit();
  }
  std::string bytes = readBytes(path);
  // Removing the file lets callers use the same scratch path again for the next fixture.
  fs::remove(path);
  return bytes;
}

// Builds a database with the given SQL and returns its bytes. The inner block closes the
// connection before the read, so the file is complete.
std::string sqliteFileWith(const std::string& path, const char* sql) {
  {
    RawDb raw(path);
    raw.exec(sql);
  }
  std::string bytes = readBytes(path);
  fs::remove(path);
  return bytes;
}

TEST(ProfileStore, ADamagedOrForeignFileIsMovedAsideAndANewProfileStarts) {
  TempFolder dir;
  std::string corrupt = realProfileBytes(dir.file("scratch.db"));
  ASSERT_GT(corrupt.size(), 8192u);
  // The damage starts past the first page, so the file still opens with a genuine header and the
  // fault only shows deeper in.
  for (size_t i = 4096; i < 4096 + 64; ++i) corrupt[i] = '\xff';  // wreck the second page's header
  std::string noise(5000, '\0');
  // Noise from a fixed formula, so a failure repeats with the same bytes: index 0 gives 0 and
  // index 1 gives 187.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);

  // The initialisers run in order, so the calls sharing scratch.db do not collide. The length 16
  // keeps the nul that ends the SQLite header text.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text file", "cash=500\ngold=5\n"},
      {"random bytes", noise},
      {"SQLite header then garbage", std::string("SQLite format 3\0", 16) + std::string(3000, 'z')},
      {"another program's database", sqliteFileWith(dir.file("scratch.db"), "CREATE TABLE t (a); INSERT INTO t VALUES (1);")},
      {"our mark but no table", sqliteFileWith(dir.file("scratch.db"),
                                               "PRAGMA application_id = 1397641298; PRAGMA user_version = 1;"
                                               "CREATE TABLE other (a);")},
      {"our profile with a wrecked page", corrupt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A path per case means no earlier file stands in the way, so the name set aside ends in 1
    // each time.
    const std::string path = dir.file(std::string(c.name) + ".db");
    writeBytes(path, c.bytes);
    {
      auto store = ProfileStore::open(path);
      const std::string aside = path + ".damaged-1";
      EXPECT_NE(store->notice().find(aside), std::string::npos) << store->notice();
      EXPECT_EQ(readBytes(aside), c.bytes) << "the original must be kept unchanged";
      EXPECT_TRUE(store->list().empty());
      store->setInt("cash", 1);
      store->commit();
    }
    // The second open must be quiet: the replacement is a valid profile and is not moved aside in
    // its turn.
    auto reopened = ProfileStore::open(path);
    EXPECT_EQ(reopened->notice(), "");
    EXPECT_EQ(reopened->getInt("cash"), 1);
  }
}

TEST(ProfileStore, EarlierSetAsideFilesAreNeverOverwritten) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  writeBytes(path, "first");
  writeBytes(path + "-wal", "stale log");
  // The temporary store closes at once, leaving a fresh profile at the path. The next line
  // overwrites it with new junk, which forces a second move.
  ProfileStore::open(path);
  writeBytes(path, "second");
  const std::string notice = ProfileStore::open(path)->notice();
  // The name ending in 1 is taken, so the next number is used. The stale log must keep the number
  // of the main file it was found with.
  EXPECT_NE(notice.find(path + ".damaged-2"), std::string::npos) << notice;
  EXPECT_EQ(readBytes(path + ".damaged-1"), "first");
  EXPECT_EQ(readBytes(path + ".damaged-1-wal"), "stale log");
  EXPECT_EQ(readBytes(path + ".damaged-2"), "second");
}

TEST(ProfileStore, LeftOverLogFilesBesideAnEmptyProfileAreKept) {
  TempFolder dir;
  for (const bool mainExists : {false, true}) {
    SCOPED_TRACE(mainExists ? "empty main file" : "no main file");
    const std::string path = dir.file(mainExists ? "empty.db" : "missing.db");
    if (mainExists) writeBytes(path, "");
    // A write-ahead log can hold commits that never reached the main file, so a missing or empty
    // main file does not make it worthless.
    writeBytes(path + "-wal", "committed values");
    auto store = ProfileStore::open(path);
    EXPECT_NE(store->notice().find(path + ".damaged-1"), std::string::npos) << store->notice();
    EXPECT_EQ(readBytes(path + ".damaged-1-wal"), "committed values");
  }
}

// Another database's log or rollback journal left beside a good profile:
// SQLite would read it into the profile (and fold it in, or roll it back,
// the moment a connection closes), so the files are moved aside together
// as they were, and the profile they came with can still be read.
TEST(ProfileStore, AForeignLogOrJournalBesideAProfileIsMovedAsideWithTheProfileUnchanged) {
  TempFolder dir;
  // Side files of another program's database, as it left them while open.
  const auto sideFileOf = [&](const char* mode, const char* side) {
    const std::string other = dir.file(std::string("other-") + mode + ".db");
    RawDb raw(other);
    // Turning off automatic checkpoints keeps the rows in the log. The tiny page cache makes the
    // later update spill to disk, which needs a journal written first. The 300 rows of 500
    // characters give about 150000 bytes to work with.
    raw.exec(("PRAGMA journal_mode = " + std::string(mode) + "; PRAGMA wal_autocheckpoint = 0; PRAGMA cache_size = 1;"
              "CREATE TABLE t (a); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
              " INSERT INTO t SELECT printf('%.500c', 'x') FROM n;")
                 .c_str());
    // A rollback journal exists only inside a transaction that has spilled pages.
    if (std::string(side) == "-journal") raw.exec("BEGIN; UPDATE t SET a = 'y';");
    // Read while the connection is still open, since closing it would fold in and delete the log,
    // or roll back and delete the journal.
    return readBytes(other + side);
  };
  const struct {
    const char* side;
    std::string bytes;
  } cases[] = {
      {"-wal", sideFileOf("WAL", "-wal")},
      {"-journal", sideFileOf("DELETE", "-journal")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    // Guards the fixture: a side file no larger than this could be too slight to put the profile
    // at risk.
    ASSERT_GT(c.bytes.size(), 4096u);
    const std::string path = dir.file(std::string("p") + c.side + ".db");
    {
      auto store = ProfileStore::open(path);
      // There is no commit call, so closing the store has to write the pending value. The last
      // check of the loop depends on it, reading 12345 from these bytes.
      store->setInt("cash", 12345);
    }
    const std::string profileBytes = readBytes(path);
    writeBytes(path + c.side, c.bytes);
    {
      auto store = ProfileStore::open(path);
      const std::string aside = path + ".damaged-1";
      EXPECT_NE(store->notice().find(aside), std::string::npos) << store->notice();
      EXPECT_FALSE(store->hasKey("cash"));
      // Compared whole, so a failure does not print the bytes.
      EXPECT_TRUE(readBytes(aside) == profileBytes) << "the profile was changed before it was moved aside";
      EXPECT_TRUE(readBytes(aside + c.side) == c.bytes) << "the side file was changed";
    }
    // The profile alone, without what was put beside it, still holds the cash.
    const std::string kept = dir.file(std::string("kept") + c.side + ".db");
    // The copy gets a path with no side file next to it, so SQLite reads the profile's own pages
    // and nothing else.
    writeBytes(kept, profileBytes);
    EXPECT_EQ(ProfileStore::openForReading(kept)->getInt("cash"), 12345);
  }
}

TEST(ProfileStore, EmptyOrMissingFilesStartQuietly) {
  TempFolder dir;
  const std::string empty = dir.file("empty.db");
  writeBytes(empty, "");
  // None of the folders a, b and c exist yet, so opening the store has to create them.
  const std::string nested = dir.file("a/b/c/profile.db");
  for (const std::string& path : {empty, nested}) {
    auto store = ProfileStore::open(path);
    EXPECT_EQ(store->notice(), "") << path;
    EXPECT_EQ(store->path(), path);
    store->setInt("init", 1);
    store->commit();
    EXPECT_EQ(ProfileStore::openForReading(path)->getInt("init"), 1) << path;
  }
  // An empty file holds nothing worth keeping, so it is filled in place and not set aside as
  // damaged.
  EXPECT_FALSE(fs::exists(empty + ".damaged-1"));
}

TEST(ProfileStore, RefusesPathsWhereNoProfileCanLive) {
  TempFolder dir;
  fs::create_directory(dir.file("folder.db"));
  writeBytes(dir.file("plain"), "a file, not a folder");
  // The first path is itself a folder; the second needs a folder where a plain file stands. Both
  // must throw, and the checks below show that neither obstacle was moved or replaced.
  for (const std::string& path : {dir.file("folder.db"), dir.file("plain/profile.db")}) {
    EXPECT_THROW(ProfileStore::open(path), std::runtime_error) << path;
  }
  EXPECT_TRUE(fs::is_directory(dir.file("folder.db")));
  EXPECT_EQ(readBytes(dir.file("plain")), "a file, not a folder");

  // A pipe in the profile's place is named, not opened and waited on.
  const std::string pipe = dir.file("pipe.db");
  // Opening a pipe for reading normally blocks until a writer appears, so the type has to be
  // checked before the open or the test would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const bool reading : {false, true}) {
    // Caught by hand because the message is checked too, for both ways of opening.
    try {
      if (reading) ProfileStore::openForReading(pipe);
      else ProfileStore::open(pipe);
      ADD_FAILURE() << "a pipe was taken for a profile";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("not a plain file"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

TEST(ProfileStore, AFailedCommitKeepsTheChangesForTheNextOne) {
  TempFolder dir;
  const std::string path = dir.file("p.db");
  auto store = ProfileStore::open(path);
  store->setInt("cash", 1);
  store->commit();

  RawDb other(path);
  ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another program holds the write lock
  store->setInt("cash", 2);
  // A commit that cannot get the lock does not throw. It reports through lastError and leaves the
  // change pending, while reads already return the new value.
  store->commit();
  EXPECT_NE(store->lastError(), "");
  EXPECT_TRUE(store->hasPendingChanges());
  EXPECT_EQ(store->getInt("cash"), 2);

  // Ending the empty transaction frees the lock, and the same pending change then goes through
  // without being set again.
  ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  store->commit();
  // A successful commit also clears the error left by the failed one.
  EXPECT_EQ(store->lastError(), "");
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(ProfileStore::openForReading(path)->getInt("cash"), 2);
}

}  // namespace
