// The SQLite file behind a profile: finding out whether a file at a path is
// one of our profiles, a fresh start, or something else (including a file
// of ours that someone added triggers, views or tables to); moving anything
// else aside under a new name; and preparing the connection (schema, WAL,
// SQLite's defensive settings). Knows nothing of values or keys; depends on
// SQLite and the standard library only.
#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace platform {

class ProfileFile {
 public:
  // Marks our files, so another program's database is never taken for a profile.
  static constexpr int kApplicationId = 0x534E5052;
  static constexpr int kSchemaVersion = 1;

  struct Opened {
    sqlite3* db = nullptr;  // owned by the caller
    std::string notice;     // non-empty when a file was moved aside
  };

  // A ready connection to the profile at path; creates the folders and the
  // file. Throws std::runtime_error when no profile can be kept there, and,
  // when mayMoveAside is false (another game has the profile open), when the
  // file is not a profile. replaced is called once the file was moved aside,
  // before a new one is made at path.
  static Opened open(const std::string& path, bool mayMoveAside = true,
                     const std::function<void()>& replaced = nullptr);
  // A connection to look at the profile at path, which may be read-only (a
  // read-only file, folder or mount). Throws when it is no profile.
  static sqlite3* openToRead(const std::string& path);
  // A ready connection to a profile that lives in memory only.
  static sqlite3* openInMemory();

  // Makes the folders the profile at path lives in. Throws when it cannot.
  static void createFolders(const std::string& path);

  // Renames path (and SQLite's side files of it) to "<path>.damaged-<n>"
  // with the first free n; returns the new name. Throws when it cannot.
  static std::string setAside(const std::string& path);

  // SQLite's message for the last error on db, led by "the disk is full"
  // when it is (SQLite says "disk I/O error" when the log's index cannot
  // grow on a full disk).
  static std::string errorText(sqlite3* db);

 private:
  enum class Verdict { Fresh, Ours, Foreign };

  static bool looksForeign(const std::string& path);
  static bool holdsOnlyOurSchema(sqlite3* db);
  static sqlite3* connect(const std::string& path, bool readOnlyWillDo = false);
  static sqlite3* connectImmutable(const std::string& path);
  static bool onReadOnlyFileSystem(const std::string& path);
  static Verdict inspect(sqlite3* db, const std::string& path);
  static void prepare(sqlite3* db, Verdict verdict, const std::string& path);
};

}  // namespace platform
