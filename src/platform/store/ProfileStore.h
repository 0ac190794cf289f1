// The persistent profile: every value the game keeps between runs, by key, in
// one of three kinds (integer, float, text). Reads are served from memory;
// changed values reach the SQLite file once per frame through commit(), in
// one transaction, so a killed process keeps everything committed before it.
// A commit that changes an integer or a text (a reward, a purchase, an
// unlock, a claim) is on the disk before commit() returns, so a power cut
// keeps it too. One game at a time holds a profile (ProfileLock); readers
// may look at it meanwhile. A file that is not a profile is moved aside,
// never overwritten. Knows no game keys (those are the game's profile
// folder); depends on SQLite and the standard library only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class ProfileLock;
class WalCheckpointer;

enum class ValueKind { Int, Float, Text };

struct ProfileEntry {
  std::string key;
  ValueKind kind;
  std::string value;  // as text: "500", "0.5", or the text itself
};

const char* kindName(ValueKind kind);  // "int", "float", "text"

class ProfileStore {
 public:
  // Opens or creates the profile at path (and its folders) for one game,
  // holding the profile's lock while the store lives. A damaged or foreign
  // file is renamed "<path>.damaged-<n>" and a fresh profile starts;
  // notice() says so. Throws std::runtime_error when another process holds
  // the profile (the message names it) or when no profile can be kept at
  // path at all (folder not creatable, file not writable).
  static std::unique_ptr<ProfileStore> open(const std::string& path);
  // Opens the profile at path to look at it, also while a game plays it;
  // takes no lock, and moves nothing aside while a game holds the profile
  // (a damaged file throws then). Its changes are never stored.
  static std::unique_ptr<ProfileStore> openForReading(const std::string& path);
  // A profile that lives only as long as the object (tests, tools).
  static std::unique_ptr<ProfileStore> inMemory();

  ~ProfileStore();  // commits what is still pending
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // Reads; a key stored under another kind reads as the fallback.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;

  // Writes; visible to reads at once, stored by the next commit(). Writing
  // the value a key already holds costs a lookup and nothing more.
  void setInt(std::string_view key, int v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);
  // Adds delta to the integer under key (absent reads as 0), stopping at the
  // ends of the integer range instead of wrapping; returns the new value.
  int addInt(std::string_view key, int delta);

  bool hasKey(std::string_view key) const;  // under any kind
  void deleteKey(std::string_view key);     // every kind of the key
  void deleteAll();

  // Stores every change since the last commit in one transaction; nothing
  // to do when nothing changed. A failed write (disk full, file locked by
  // another program) keeps the changes pending for the next call and is
  // reported by lastError(); nothing is dropped however often it fails.
  void commit();
  bool hasPendingChanges() const { return wipe_ || !dirty_.empty(); }
  // How many commits stored changes so far, and how many of those held an
  // integer or a text (or a wipe) and were flushed to the disk before they
  // returned; whoever keeps a copy of the file counts them to know when.
  long commitsStored() const { return commitsStored_; }
  long syncedCommitsStored() const { return syncedCommitsStored_; }

  std::vector<ProfileEntry> list() const;  // sorted by key, then kind

  // Non-empty when a damaged or foreign file was moved aside on open: tells
  // the player where it went.
  const std::string& notice() const { return notice_; }
  // Stored values that could not be read as their kind (an integer key
  // holding the text "lots"), one sentence each; such a key reads as absent.
  const std::vector<std::string>& unreadableValues() const { return unreadable_; }
  // Non-empty while the last commit failed: what went wrong.
  const std::string& lastError() const { return lastError_; }
  const std::string& path() const { return path_; }

 private:
  using IntMap = std::map<std::string, int, std::less<>>;
  using FloatMap = std::map<std::string, float, std::less<>>;
  using TextMap = std::map<std::string, std::string, std::less<>>;

  ProfileStore(sqlite3* db, std::string path);
  static std::unique_ptr<ProfileStore> fromFile(const std::string& path, bool mayMoveAside, ProfileLock* lock);

  static int afterWalCommit(void* self, sqlite3* db, const char* schema, int pages);
  void prepareStatements();
  void loadValues();
  void markDirty(ValueKind kind, std::string_view key);
  bool writePending();
  bool chooseSync();
  bool pendingNeedsSync() const;
  void noteUnreadable(const std::string& key, ValueKind kind, const char* why);
  bool run(sqlite3_stmt* statement);
  bool writeEntry(ValueKind kind, const std::string& key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  bool syncing_ = false;     // the connection is set to synchronous FULL
  bool readOnly_ = false;
  std::string path_;
  std::string notice_;
  std::string lastError_;
  std::vector<std::string> unreadable_;
  IntMap ints_;
  FloatMap floats_;
  TextMap texts_;
  std::set<std::pair<ValueKind, std::string>> dirty_;
  bool wipe_ = false;  // deleteAll() since the last commit
  long commitsStored_ = 0;
  long syncedCommitsStored_ = 0;
  std::unique_ptr<WalCheckpointer> checkpointer_;  // file profiles only
  std::unique_ptr<ProfileLock> lock_;              // games' file profiles only
};

}  // namespace platform
