#include "platform/store/ProfileFile.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another process's short write; the store lowers it
// once open, so a frame never waits long.
constexpr int kOpenBusyTimeoutMs = 2000;

const char* const kSideFiles[] = {"-wal", "-shm", "-journal"};

// The one table a profile holds, as SQLite keeps its definition.
constexpr const char* kTableSql =
    "CREATE TABLE profile ("
    "  key TEXT NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    "  value,"
    "  PRIMARY KEY (key, kind)"
    ") WITHOUT ROWID";

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

std::string errorOf(sqlite3* db) { return ProfileFile::errorText(db); }

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

void exec(sqlite3* db, const char* sql, const std::string& path) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : errorOf(db);
    sqlite3_free(message);
    fail("cannot prepare the profile " + path + ": " + why);
  }
}

// Runs a query whose first column of the first row is wanted. Returns the
// SQLite result; out is left alone when there is no row.
int queryFirst(sqlite3* db, const char* sql, int& outInt, std::string* outText = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      outInt = sqlite3_column_int(st, 0);
      if (outText) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        *outText = text ? reinterpret_cast<const char*>(text) : "";
      }
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

// Every row must be readable and of a known kind.
int readAllRows(sqlite3* db, bool& kindsValid) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM profile", -1, &st, nullptr);
  kindsValid = true;
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const int kind = sqlite3_column_int(st, 1);
    if (kind < 0 || kind > 2 || sqlite3_column_type(st, 0) != SQLITE_TEXT) kindsValid = false;
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

ProfileFile::Opened ProfileFile::open(const std::string& path, bool mayMoveAside,
                                     const std::function<void()>& replaced) {
  createFolders(path);
  std::error_code ec;
  if (fs::is_directory(path, ec)) fail("the profile " + path + " is a folder, not a file");

  Opened result;
  try {
    // Judged before SQLite sees the file: SQLite discards a log file that
    // sits beside an empty or unreadable main file.
    Verdict verdict = looksForeign(path) ? Verdict::Foreign : Verdict::Fresh;
    if (verdict != Verdict::Foreign) {
      result.db = connect(path);
      verdict = inspect(result.db, path);
    }
    if (verdict == Verdict::Foreign && !mayMoveAside)
      fail("the profile " + path + " could not be read (damaged, or not a profile of this game)");
    if (verdict == Verdict::Foreign) {
      sqlite3_close(result.db);  // the file must be let go before it is renamed
      result.db = nullptr;
      const std::string aside = setAside(path);
      result.notice = "The profile " + path +
                      " could not be read (damaged, or not a profile of this game). It was moved to " +
                      aside + " and a new profile was started.";
      if (replaced) replaced();
      result.db = connect(path);
      verdict = inspect(result.db, path);
      if (verdict != Verdict::Fresh) fail("cannot start a new profile at " + path);
    }
    prepare(result.db, verdict, path);
  } catch (...) {
    sqlite3_close(result.db);
    throw;
  }
  return result;
}

sqlite3* ProfileFile::openToRead(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) fail("the profile " + path + " is a folder, not a file");
  if (const auto status = fs::status(path, ec); fs::exists(status) && !fs::is_regular_file(status))
    fail("the profile " + path + " is not a plain file (a pipe or a device?), so no game can keep it");
  if (looksForeign(path)) fail("the profile " + path + " could not be read (damaged, or not a profile of this game)");
  // On a read-only file system SQLite cannot make the log's index and will
  // not open the file at all, unless told that nothing can change it,
  // which holds there.
  sqlite3* db = onReadOnlyFileSystem(path) ? connectImmutable(path) : connect(path, true);
  try {
    const Verdict verdict = inspect(db, path);
    if (verdict == Verdict::Foreign)
      fail("the profile " + path + " could not be read (damaged, or not a profile of this game)");
    // A file that cannot be written keeps whatever mode it was left in.
    if (sqlite3_db_readonly(db, "main") != 1) prepare(db, verdict, path);
    else if (verdict == Verdict::Fresh) fail("the profile " + path + " is empty and cannot be written");
    else sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  return db;
}

bool ProfileFile::onReadOnlyFileSystem(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  struct statvfs st{};
  return ::statvfs(folder.empty() ? "." : folder.c_str(), &st) == 0 && (st.f_flag & ST_RDONLY) != 0;
}

sqlite3* ProfileFile::connectImmutable(const std::string& path) {
  // A URI, so every character that means something there is escaped.
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    const std::string why = errorOf(db);
    sqlite3_close(db);
    fail("cannot open the profile " + path + ": " + why);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  return db;
}

sqlite3* ProfileFile::openInMemory() {
  sqlite3* db = connect(":memory:");
  try {
    prepare(db, Verdict::Fresh, ":memory:");
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  return db;
}

std::string ProfileFile::setAside(const std::string& path) {
  constexpr int kMaxAttempts = 10000;
  std::error_code ec;
  for (int n = 1; n <= kMaxAttempts; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    // The main file may be missing when only left-over side files were found.
    if (fs::exists(fs::symlink_status(path, ec))) {
      fs::rename(path, aside, ec);
      if (ec) fail("cannot move the damaged profile " + path + " aside: " + ec.message());
    }
    for (const char* side : kSideFiles) {
      const std::string from = path + side;
      if (!fs::exists(fs::symlink_status(from, ec))) continue;
      fs::rename(from, aside + side, ec);
      // A side file left behind would be read into the new profile.
      if (ec) fail("cannot move " + from + " aside: " + ec.message());
    }
    return aside;
  }
  fail("cannot find a free name to move the damaged profile " + path + " aside");
}

std::string ProfileFile::errorText(sqlite3* db) {
  if (!db) return "out of memory";
  const std::string message = sqlite3_errmsg(db);
  const int error = sqlite3_system_errno(db);
  if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL || error == ENOSPC)
    return message.find("disk is full") == std::string::npos ? "the disk is full (" + message + ")" : message;
  if (error == EDQUOT) return "the disk quota is used up (" + message + ")";
  return message;
}

bool ProfileFile::looksForeign(const std::string& path) {
  std::error_code ec;
  // Our profiles keep a log, never a rollback journal; SQLite would play
  // someone else's journal back into the file the moment it opened it.
  if (const auto journal = fs::file_size(path + "-journal", ec); !ec && journal > 0) return true;
  const auto size = fs::file_size(path, ec);
  if (!ec && size > 0) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char head[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) fail("cannot read the profile " + path);
    in.read(head, sizeof head);
    return in.gcount() != sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0;
  }
  // No main file, or an empty one: a log or journal beside it holds someone's
  // data that a new profile would silently drop.
  for (const char* side : {"-wal", "-journal"}) {
    const auto sideSize = fs::file_size(path + side, ec);
    if (!ec && sideSize > 0) return true;
  }
  return false;
}

sqlite3* ProfileFile::connect(const std::string& path, bool readOnlyWillDo) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = errorOf(db);
    sqlite3_close(db);
    fail("cannot open the profile " + path + ": " + why);
  }
  if (!readOnlyWillDo && sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close(db);
    fail("the profile " + path + " cannot be written (read-only file or folder)");
  }
#ifdef __EMSCRIPTEN__
  // A browser's memory file system shares no memory between mappings of a
  // file, so the log's index stays in this connection's memory (no "-shm"
  // file) and is rebuilt from the log when the profile is opened again. Set
  // before the file is first read, or the first read would map one.
  sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
#endif
  // The file may be anyone's: run nothing its schema asks for, and let no
  // statement reach past SQL into the file's structure.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  // Until the file is known to be ours, closing must not fold the log into
  // it: the log may be another database's, and the file is then moved
  // aside as it was.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA cell_size_check = ON; PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
  return db;
}

ProfileFile::Verdict ProfileFile::inspect(sqlite3* db, const std::string& path) {
  const auto check = [&](int rc) {
    if (rc == SQLITE_OK) return true;
    if (isDamage(rc)) return false;
    fail("cannot read the profile " + path + ": " + errorOf(db));
  };
  int tables = 0, applicationId = 0, version = 0;
  if (!check(queryFirst(db, "SELECT count(*) FROM sqlite_master", tables))) return Verdict::Foreign;
  if (!check(queryFirst(db, "PRAGMA application_id", applicationId))) return Verdict::Foreign;
  if (!check(queryFirst(db, "PRAGMA user_version", version))) return Verdict::Foreign;
  if (tables == 0 && applicationId == 0) return Verdict::Fresh;
  if (applicationId != kApplicationId || version != kSchemaVersion) return Verdict::Foreign;

  int ignored = 0;
  std::string verdict;
  if (!check(queryFirst(db, "PRAGMA quick_check", ignored, &verdict)) || verdict != "ok") return Verdict::Foreign;
  if (!holdsOnlyOurSchema(db)) return Verdict::Foreign;
  bool kindsValid = true;
  const int rc = readAllRows(db, kindsValid);
  if (rc != SQLITE_OK && !isDamage(rc) && (rc & 0xff) != SQLITE_ERROR) check(rc);
  return rc == SQLITE_OK && kindsValid ? Verdict::Ours : Verdict::Foreign;
}

// Exactly the table we create, as we create it: a trigger, view, index or
// table someone added would run, or be trusted, the moment the game writes.
bool ProfileFile::holdsOnlyOurSchema(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &st, nullptr) != SQLITE_OK) return false;
  int entries = 0;
  bool ours = true;
  while (ours && sqlite3_step(st) == SQLITE_ROW) {
    ++entries;
    const auto column = [&](int i) {
      const unsigned char* text = sqlite3_column_text(st, i);
      return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    };
    ours = column(0) == "table" && column(1) == "profile" && column(2) == kTableSql;
  }
  sqlite3_finalize(st);
  return ours && entries == 1;
}

void ProfileFile::prepare(sqlite3* db, Verdict verdict, const std::string& path) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // WAL: a commit is an append to the log, and a killed process still keeps
  // every commit. The store decides per commit whether it is flushed to the
  // disk before it counts as made (synchronous FULL) or not (NORMAL).
  exec(db, "PRAGMA journal_mode = WAL", path);
  exec(db, "PRAGMA synchronous = NORMAL", path);
  if (verdict == Verdict::Fresh) {
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";" + kTableSql + ";"
        "COMMIT;";
    exec(db, schema.c_str(), path);
  }
}

void ProfileFile::createFolders(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec && !fs::is_directory(folder)) fail("cannot create the profile folder " + folder.string() + ": " + ec.message());
}

}  // namespace platform
