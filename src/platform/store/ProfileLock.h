// Keeps a profile to one game at a time. Each game writes whole values back
// (the balance it read plus its reward), so two games on one profile would
// each overwrite the other's progress. The lock is an advisory lock on
// "<profile>.lock", which also names the process holding it; the system
// drops it when that process ends, however it ends. Depends on POSIX and the
// standard library only.
#pragma once

#include <string>

namespace platform {

class ProfileLock {
 public:
  // Takes the lock for the profile at path, or throws std::runtime_error
  // saying which process holds it.
  explicit ProfileLock(const std::string& profilePath);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // True when some process (this one included, through another lock)
  // holds the profile at path.
  static bool isHeld(const std::string& profilePath);
  static std::string lockPathFor(const std::string& profilePath) { return profilePath + ".lock"; }

 private:
  static std::string holderOf(int fd);
  void writeHolder();

  int fd_ = -1;
};

}  // namespace platform
