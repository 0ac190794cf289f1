#include "platform/store/ProfileStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/math/FloatText.h"
#include "platform/store/ProfileFile.h"
#include "platform/store/ProfileLock.h"
#include "platform/store/WalCheckpointer.h"

namespace platform {
namespace {

// Once open, a frame waits at most this long for another process's write;
// after that the changes stay pending for the next frame.
constexpr int kCommitBusyTimeoutMs = 20;
// Log length in pages (a commit adds one or two) at which the log is folded
// back into the main file in the background. The log starts over once a
// commit finds it fully folded in; should changes come so fast that it never
// is, the game thread folds it in itself at the second length.
constexpr int kCheckpointPages = 256;
constexpr int kForegroundCheckpointPages = 4096;
// A build without threads (WebAssembly without its thread support) folds the
// log in on the game's thread: its files live in memory, so that costs no flush.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kCheckpointOnAThread = false;
#else
constexpr bool kCheckpointOnAThread = true;
#endif

std::string floatText(float v) { return FloatText::shortest(v); }

// The whole text as a float ("nan" included), or nothing.
std::optional<float> parseFloat(const char* text, size_t size) { return FloatText::parse({text, size}); }

int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int saturatingAdd(int a, int b) { return clampToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b)); }

}  // namespace

const char* kindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::Text: return "text";
  }
  return "?";
}

std::unique_ptr<ProfileStore> ProfileStore::open(const std::string& path) {
  // Taken before the file is looked at: a second game must not even move a
  // file aside under the first one.
  ProfileFile::createFolders(path);
  auto lock = std::make_unique<ProfileLock>(path);
  std::unique_ptr<ProfileStore> store = fromFile(path, true, lock.get());
  store->lock_ = std::move(lock);
  return store;
}

std::unique_ptr<ProfileStore> ProfileStore::openForReading(const std::string& path) {
  const bool held = ProfileLock::isHeld(path);
  std::unique_ptr<ProfileStore> store;
  try {
    // Looking needs no write access: a profile on a read-only mount can be read.
    store.reset(new ProfileStore(ProfileFile::openToRead(path), path));
  } catch (const std::runtime_error& unread) {
    // No game plays it: a damaged file is moved aside as a game would. When
    // that cannot be done either, why it could not be read is the news.
    if (held) throw;
    try {
      store = fromFile(path, true, nullptr);
    } catch (const std::runtime_error&) {
      throw unread;
    }
  }
  store->readOnly_ = true;
  return store;
}

std::unique_ptr<ProfileStore> ProfileStore::fromFile(const std::string& path, bool mayMoveAside, ProfileLock* lock) {
  // The new file is locked before SQLite makes it, so no other game can come in between.
  ProfileFile::Opened opened =
      ProfileFile::open(path, mayMoveAside, lock ? std::function<void()>([lock] { lock->followReplacedFile(); }) : nullptr);
  std::unique_ptr<ProfileStore> store(new ProfileStore(opened.db, path));
  store->notice_ = std::move(opened.notice);
  // Replaces SQLite's own checkpoints, which would flush to the disk inside a commit.
  if (kCheckpointOnAThread) store->checkpointer_ = std::make_unique<WalCheckpointer>(path);
  sqlite3_wal_hook(store->db_, &ProfileStore::afterWalCommit, store.get());
  return store;
}

int ProfileStore::afterWalCommit(void* self, sqlite3*, const char*, int pages) {
  auto* store = static_cast<ProfileStore*>(self);
  if (pages >= kForegroundCheckpointPages)
    sqlite3_wal_checkpoint_v2(store->db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  else if (pages >= kCheckpointPages && store->checkpointer_)
    store->checkpointer_->request();
  else if (pages >= kCheckpointPages)
    sqlite3_wal_checkpoint_v2(store->db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

std::unique_ptr<ProfileStore> ProfileStore::inMemory() {
  return std::unique_ptr<ProfileStore>(new ProfileStore(ProfileFile::openInMemory(), ":memory:"));
}

ProfileStore::ProfileStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
  try {
    prepareStatements();
  } catch (...) {
    for (sqlite3_stmt* st : {begin_, end_, rollback_, upsert_, remove_, removeAll_}) sqlite3_finalize(st);
    sqlite3_close(db_);
    throw;
  }
  sqlite3_busy_timeout(db_, kCommitBusyTimeoutMs);
  loadValues();
}

ProfileStore::~ProfileStore() {
  commit();
  checkpointer_.reset();  // closing the last connection folds the rest of the log in
  for (sqlite3_stmt* st : {begin_, end_, rollback_, upsert_, remove_, removeAll_}) sqlite3_finalize(st);
  sqlite3_close(db_);
}

void ProfileStore::prepareStatements() {
  const auto prepare = [this](const char* sql, sqlite3_stmt*& out) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot use the profile " + path_ + ": " + sqlite3_errmsg(db_));
  };
  prepare("BEGIN IMMEDIATE", begin_);
  prepare("COMMIT", end_);
  prepare("ROLLBACK", rollback_);
  prepare("INSERT OR REPLACE INTO profile (key, kind, value) VALUES (?1, ?2, ?3)", upsert_);
  prepare("DELETE FROM profile WHERE key = ?1 AND kind = ?2", remove_);
  prepare("DELETE FROM profile", removeAll_);
}

// The file was checked row by row when opened; a row that still will not
// read is skipped rather than failing the whole profile. A value of the wrong
// kind (someone's hand edit) reads as absent and is reported once.
void ProfileStore::loadValues() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM profile", -1, &st, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!keyText) continue;
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_type(st, 2);
    switch (sqlite3_column_int(st, 1)) {
      case 0:
        if (type == SQLITE_INTEGER) ints_[std::move(key)] = clampToInt(sqlite3_column_int64(st, 2));
        else noteUnreadable(key, ValueKind::Int, "is not a whole number");
        break;
      case 1:
        if (type == SQLITE_TEXT) {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
          const auto v = parseFloat(text, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
          if (v) floats_[std::move(key)] = *v;
          else noteUnreadable(key, ValueKind::Float, "is not a number");
        } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
          floats_[std::move(key)] = static_cast<float>(sqlite3_column_double(st, 2));
        } else {
          noteUnreadable(key, ValueKind::Float, "is not a number");
        }
        break;
      case 2: {
        if (type == SQLITE_TEXT) {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
          texts_[std::move(key)] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
          noteUnreadable(key, ValueKind::Text, "is not a text");
        }
        break;
      }
      default: break;
    }
  }
  sqlite3_finalize(st);
}

void ProfileStore::noteUnreadable(const std::string& key, ValueKind kind, const char* why) {
  unreadable_.push_back("the stored " + std::string(kindName(kind)) + " value \"" + key + "\" in " + path_ + " " +
                        why + "; it reads as if it were not stored");
}

int ProfileStore::getInt(std::string_view key, int fallback) const {
  const auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

float ProfileStore::getFloat(std::string_view key, float fallback) const {
  const auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

std::string ProfileStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? std::string(fallback) : it->second;
}

void ProfileStore::setInt(std::string_view key, int v) {
  const auto it = ints_.find(key);
  if (it != ints_.end()) {
    if (it->second == v) return;
    it->second = v;
  } else {
    ints_.emplace(std::string(key), v);
  }
  markDirty(ValueKind::Int, key);
}

void ProfileStore::setFloat(std::string_view key, float v) {
  const auto it = floats_.find(key);
  if (it != floats_.end()) {
    // Bit for bit, so -0 versus 0 is a change and NaN over NaN is not.
    if (FloatText::bits(it->second) == FloatText::bits(v)) return;
    it->second = v;
  } else {
    floats_.emplace(std::string(key), v);
  }
  markDirty(ValueKind::Float, key);
}

void ProfileStore::setString(std::string_view key, std::string_view v) {
  const auto it = texts_.find(key);
  if (it != texts_.end()) {
    if (it->second == v) return;
    it->second.assign(v);
  } else {
    texts_.emplace(std::string(key), std::string(v));
  }
  markDirty(ValueKind::Text, key);
}

int ProfileStore::addInt(std::string_view key, int delta) {
  const int sum = saturatingAdd(getInt(key), delta);
  setInt(key, sum);
  return sum;
}

bool ProfileStore::hasKey(std::string_view key) const {
  return ints_.find(key) != ints_.end() || floats_.find(key) != floats_.end() || texts_.find(key) != texts_.end();
}

void ProfileStore::deleteKey(std::string_view key) {
  if (const auto it = ints_.find(key); it != ints_.end()) {
    ints_.erase(it);
    markDirty(ValueKind::Int, key);
  }
  if (const auto it = floats_.find(key); it != floats_.end()) {
    floats_.erase(it);
    markDirty(ValueKind::Float, key);
  }
  if (const auto it = texts_.find(key); it != texts_.end()) {
    texts_.erase(it);
    markDirty(ValueKind::Text, key);
  }
}

void ProfileStore::deleteAll() {
  if (ints_.empty() && floats_.empty() && texts_.empty() && dirty_.empty()) return;
  ints_.clear();
  floats_.clear();
  texts_.clear();
  dirty_.clear();
  wipe_ = true;
}

void ProfileStore::markDirty(ValueKind kind, std::string_view key) { dirty_.emplace(kind, std::string(key)); }

void ProfileStore::commit() {
  if (!hasPendingChanges()) return;
  if (readOnly_) {
    lastError_ = "the profile " + path_ + " was opened for reading only; changes are not stored";
    return;
  }
  if (!chooseSync() || !writePending()) return;
  ++commitsStored_;
  if (syncing_) ++syncedCommitsStored_;
  dirty_.clear();
  wipe_ = false;
  lastError_.clear();
}

bool ProfileStore::run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) lastError_ = "cannot save the profile " + path_ + ": " + ProfileFile::errorText(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool ProfileStore::writeEntry(ValueKind kind, const std::string& key) {
  sqlite3_stmt* st = upsert_;
  bool present = true;
  switch (kind) {
    case ValueKind::Int: {
      const auto it = ints_.find(key);
      if ((present = it != ints_.end())) sqlite3_bind_int(st, 3, it->second);
      break;
    }
    case ValueKind::Float: {
      const auto it = floats_.find(key);
      if ((present = it != floats_.end())) {
        // SQLite keeps NaN as NULL; keep it as text so it reads back as NaN.
        if (std::isnan(it->second)) sqlite3_bind_text(st, 3, "nan", 3, SQLITE_STATIC);
        else sqlite3_bind_double(st, 3, static_cast<double>(it->second));
      }
      break;
    }
    case ValueKind::Text: {
      const auto it = texts_.find(key);
      if ((present = it != texts_.end()))
        sqlite3_bind_text(st, 3, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
      break;
    }
  }
  if (!present) st = remove_;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(st, 2, static_cast<int>(kind));
  return run(st);
}

// A changed integer or text is progress the game reports to the player (a
// reward, a purchase, an unlock, a claim): it must be on the disk before it
// counts as stored. Floats are the settings sliders, which change every frame
// while dragged; their commits skip the flush.
bool ProfileStore::pendingNeedsSync() const {
  if (wipe_) return true;
  for (const auto& [kind, key] : dirty_)
    if (kind != ValueKind::Float) return true;
  return false;
}

// The setting takes effect when its statement is compiled, so it cannot be
// kept prepared.
bool ProfileStore::chooseSync() {
  const bool wanted = pendingNeedsSync();
  if (wanted == syncing_) return true;
  if (sqlite3_exec(db_, wanted ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL", nullptr, nullptr,
                   nullptr) != SQLITE_OK) {
    lastError_ = "cannot save the profile " + path_ + ": " + ProfileFile::errorText(db_);
    return false;
  }
  syncing_ = wanted;
  return true;
}

bool ProfileStore::writePending() {
  bool ok = run(begin_);
  if (ok && wipe_) ok = run(removeAll_);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = writeEntry(it->first, it->second);
  if (ok) ok = run(end_);
  if (ok) return true;
  if (!sqlite3_get_autocommit(db_)) {
    const std::string why = lastError_;
    run(rollback_);
    lastError_ = why;
  }
  return false;
}

std::vector<ProfileEntry> ProfileStore::list() const {
  std::vector<ProfileEntry> out;
  out.reserve(ints_.size() + floats_.size() + texts_.size());
  for (const auto& [key, v] : ints_) out.push_back({key, ValueKind::Int, std::to_string(v)});
  for (const auto& [key, v] : floats_) out.push_back({key, ValueKind::Float, floatText(v)});
  for (const auto& [key, v] : texts_) out.push_back({key, ValueKind::Text, v});
  std::stable_sort(out.begin(), out.end(), [](const ProfileEntry& a, const ProfileEntry& b) { return a.key < b.key; });
  return out;
}

}  // namespace platform
