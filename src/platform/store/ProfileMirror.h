// A copy of the profile's files kept outside the file system the store
// writes to, for a build whose files do not outlive the process by
// themselves (a browser's memory file system, copied into IndexedDB). The
// owner of the store tells it after each commit; a copy runs beside the game
// and the frame loop holds the next frame while an urgent one runs, so a
// reward the game shows is kept before it is shown. Depends on nothing.
#pragma once

#include <string>

namespace platform {

class ProfileMirror {
 public:
  virtual ~ProfileMirror();
  // After every commit. `stored`: the commit wrote changes; `urgent`: some of
  // them are integers or texts (a reward, a purchase), which must be copied
  // before the game goes on. A mirror whose last copy failed tries again
  // here, at a pace of its own.
  virtual void afterCommit(bool stored, bool urgent) = 0;
  // True while a copy the game must wait for runs.
  virtual bool holding() const = 0;
  // Non-empty while the last copy failed: why, in the player's words after
  // the last ": ".
  virtual std::string lastError() const = 0;
};

}  // namespace platform
