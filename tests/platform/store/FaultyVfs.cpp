/*
 * Registers an SQLite file layer that forwards to the system's layer and keeps enough history to
 * undo unsynced changes. SQLite calls the x… functions with a File whose real handle sits behind
 * it. In PowerCutAtWrite mode, writes and shrinking truncations first save the old bytes in
 * g_state.unsynced, a sync or delete drops that file's records, and restore() replays what is left
 * backwards through undo(). The callbacks are plain C functions, so mode, counters and records
 * live in the shared g_state under its mutex, which is why only one FaultyVfs may exist at a time.
 */
#include "platform/store/FaultyVfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace storetest {
namespace {

FaultyVfs::State g_state;
sqlite3_vfs* g_real = nullptr;

// Our file handle, with the system layer's handle right behind it.
struct File {
  // Must stay the first member: SQLite knows only the sqlite3_file pointer, and self() casts it
  // back to the whole File.
  sqlite3_file base;
  sqlite3_file* real;
  std::string name;
};

File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return self(f)->real; }

// A size that cannot be read counts as 0, so bytesAt() then saves nothing.
int64_t sizeOf(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  return real->pMethods->xFileSize(real, &size) == SQLITE_OK ? size : 0;
}

// The bytes at [offset, offset + amount) as they are now, cut at the end of the file.
std::string bytesAt(sqlite3_file* real, int64_t offset, int amount, int64_t size) {
  if (offset >= size) return {};
  // With a file of 6000 bytes, a write of 4096 at offset 4096 saves only the 1904 bytes that
  // exist; a write starting at or past the end saves none.
  const int have = static_cast<int>(std::min<int64_t>(amount, size - offset));
  std::string bytes(static_cast<size_t>(have), '\0');
  real->pMethods->xRead(real, bytes.data(), have, offset);
  return bytes;
}

// Counts a write; true when the power goes at this one.
bool cutsHere() {
  if (g_state.mode != FaultyVfs::Mode::PowerCutAtWrite) return false;
  // The count rises before the comparison, so a cutAt of 0 never matches: the mode then counts and
  // records writes without ever cutting. The caller must hold the mutex.
  if (++g_state.writes != g_state.cutAt) return false;
  g_state.dead = true;
  return true;
}

int xClose(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  // SQLite owns the handle's memory and frees it as raw bytes, so the string that xOpen built in
  // place has to be destroyed by hand.
  self(f)->name.~basic_string();
  return rc;
}

int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  return realOf(f)->pMethods->xRead(realOf(f), buf, amount, offset);
}

int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  sqlite3_file* real = realOf(f);
  {
    std::lock_guard lock(g_state.mutex);
    if (g_state.dead) return SQLITE_IOERR_WRITE;
    if (g_state.mode == FaultyVfs::Mode::DiskFull) {
      ++g_state.writes;
      return SQLITE_FULL;
    }
    // The write where the power goes is refused whole: it neither reaches the file nor leaves a
    // record, so there is nothing of it to undo.
    if (cutsHere()) return SQLITE_IOERR_WRITE;
    if (g_state.mode == FaultyVfs::Mode::PowerCutAtWrite) {
      const int64_t size = sizeOf(real);
      // Has to run before the real write, while the old bytes and size can still be read. Writing
      // 100 bytes at offset 50 of a 100-byte file records offset 50, the 50 old bytes and size
      // 100.
      g_state.unsynced[self(f)->name].push_back({offset, bytesAt(real, offset, amount, size), size});
    }
  }
  return real->pMethods->xWrite(real, buf, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_file* real = realOf(f);
  {
    std::lock_guard lock(g_state.mutex);
    if (g_state.dead) return SQLITE_IOERR_TRUNCATE;
    if (g_state.mode == FaultyVfs::Mode::PowerCutAtWrite) {
      const int64_t before = sizeOf(real);
      // Shrinking loses the tail, so it is saved as if it were about to be overwritten: going from
      // 300 to 100 bytes records offset 100, 200 bytes and size 300.
      if (size < before)
        g_state.unsynced[self(f)->name].push_back(
            {size, bytesAt(real, size, static_cast<int>(before - size), before), before});
    }
  }
  return real->pMethods->xTruncate(real, size);
}

int xSync(sqlite3_file* f, int flags) {
  {
    std::lock_guard lock(g_state.mutex);
    if (g_state.dead) return SQLITE_IOERR_FSYNC;
    if (g_state.mode == FaultyVfs::Mode::PowerCutAtWrite) {
      // The simulated disk holds the data now; the real flush would only cost time.
      g_state.unsynced.erase(self(f)->name);
      return SQLITE_OK;
    }
  }
  return realOf(f)->pMethods->xSync(realOf(f), flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int xUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  *out = nullptr;  // no memory-mapped reads: every read goes through xRead
  (void)f, (void)offset, (void)amount;
  return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The leading 3 is the version of the method table; it tells SQLite that the shared memory and
// fetch entries are present.
const sqlite3_io_methods kMethods = {3,           xClose,    xRead,       xWrite,       xTruncate,
                                     xSync,       xFileSize, xLock,       xUnlock,      xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap, xFetch,      xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = self(f);
  // SQLite calls xClose on any handle whose pMethods is set, even after a failed open. It stays
  // null until the name exists, as xClose destroys that name.
  file->base.pMethods = nullptr;
  // The system's handle uses the space straight after File, which the szOsFile set in the
  // constructor reserves.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // SQLite passes a null name for temporary files, and a std::string cannot be built from null.
  new (&file->name) std::string(name ? name : "");
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  {
    std::lock_guard lock(g_state.mutex);
    if (g_state.dead) return SQLITE_IOERR_DELETE;
    // The records of a deleted file are dropped, so a later file of the same name is not given its
    // old contents.
    g_state.unsynced.erase(name);
  }
  return g_real->xDelete(g_real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int xSleep(sqlite3_vfs*, int micro) { return g_real->xSleep(g_real, micro); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

// Puts the bytes of one file back, newest change first.
void undo(const std::string& name, const std::vector<FaultyVfs::Undo>& changes) {
  // Opens without O_CREAT, so a file that no longer exists is skipped and not made anew.
  const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  int64_t size = ::lseek(fd, 0, SEEK_END);
  // Later records describe the file as earlier changes left it, so only going backwards ends at
  // the last synced state.
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    if (!it->bytes.empty() && ::pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset) < 0) break;
    // Tracks the size the pwrite may have produced, to call ftruncate only when needed. Undoing an
    // append from 100 to 200 bytes writes nothing and cuts back to 100; undoing a truncation from
    // 200 to 100 writes the tail, which already brings the size to 200.
    size = std::max<int64_t>(size, it->offset + static_cast<int64_t>(it->bytes.size()));
    if (size != it->sizeBefore && ::ftruncate(fd, it->sizeBefore) != 0) break;
    size = it->sizeBefore;
  }
  ::close(fd);
}

}  // namespace

FaultyVfs::FaultyVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  // A second object would find the first one as the default and forward to itself, since g_real is
  // shared.
  if (!real_ || g_real) throw std::logic_error("one FaultyVfs at a time, over the system's own");
  g_real = real_;
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per handle: ours plus what the system's layer asks for.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "faulty";
  vfs_.xOpen = xOpen;
  vfs_.xDelete = xDelete;
  vfs_.xAccess = xAccess;
  vfs_.xFullPathname = xFullPathname;
  vfs_.xDlOpen = nullptr;
  vfs_.xRandomness = xRandomness;
  vfs_.xSleep = xSleep;
  vfs_.xCurrentTime = xCurrentTime;
  vfs_.xGetLastError = xGetLastError;
  vfs_.xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 1 makes this layer the default, so connections opened without naming a layer go through
  // it.
  sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
  // The system's layer becomes the default again before ours is removed. Connections opened
  // through this layer must be closed by then, as their callbacks use g_real.
  sqlite3_vfs_register(real_, 1);
  sqlite3_vfs_unregister(&vfs_);
  std::lock_guard lock(g_state.mutex);
  g_state.mode = Mode::PassThrough;
  g_state.dead = false;
  g_state.unsynced.clear();
  g_real = nullptr;
}

// Starts afresh: the count returns to 0 and the undo records are dropped, so changes made before
// this call can no longer be rolled back.
void FaultyVfs::setMode(Mode mode, int64_t cutAt) {
  std::lock_guard lock(g_state.mutex);
  g_state.mode = mode;
  g_state.cutAt = cutAt;
  g_state.writes = 0;
  g_state.dead = false;
  g_state.unsynced.clear();
}

int64_t FaultyVfs::writes() const {
  std::lock_guard lock(g_state.mutex);
  return g_state.writes;
}

bool FaultyVfs::powerCut() const {
  std::lock_guard lock(g_state.mutex);
  return g_state.dead;
}

void FaultyVfs::restore() {
  std::lock_guard lock(g_state.mutex);
  // Without a cut nothing is rolled back and the records are just forgotten. undo() uses plain
  // system calls, so it does not re-enter the callbacks while the mutex is held.
  if (g_state.dead)
    for (const auto& [name, changes] : g_state.unsynced) undo(name, changes);
  g_state.unsynced.clear();
  g_state.dead = false;
  g_state.mode = Mode::PassThrough;
}

}  // namespace storetest
