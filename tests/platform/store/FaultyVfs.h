// An SQLite file layer for tests that sits on the system's own and can make
// the disk misbehave: refuse every write as full, or cut the power at a
// chosen write. A power cut throws away every write that no sync has
// followed yet (file by file, as a disk cache would), and from then on the
// "machine" is off: every write, sync and delete fails until restore().
// Installed as SQLite's default for as long as the object lives, so code
// under test opens its files through it unchanged.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace storetest {

class FaultyVfs {
 public:
  enum class Mode { PassThrough, DiskFull, PowerCutAtWrite };

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // DiskFull: every write fails as SQLITE_FULL. PowerCutAtWrite: the
  // cutAt-th write from now (1 is the next) is where the power goes.
  void setMode(Mode mode, int64_t cutAt = 0);
  // Writes seen since the last setMode().
  int64_t writes() const;
  bool powerCut() const;
  // After a cut, once every connection is closed: puts each file back as
  // its last sync left it, and turns the power back on (pass-through).
  void restore();

  // Per-connection state SQLite hands back to the layer; public for the
  // C callbacks in the source file.
  struct Undo {
    int64_t offset;
    std::string bytes;  // what was there before
    int64_t sizeBefore;
  };
  struct State {
    mutable std::mutex mutex;
    Mode mode = Mode::PassThrough;
    int64_t writes = 0;
    int64_t cutAt = 0;
    bool dead = false;
    std::map<std::string, std::vector<Undo>> unsynced;  // by file name
  };

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
};

}  // namespace storetest
