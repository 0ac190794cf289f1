// Keeps a profile to one game at a time. Each game writes whole values back
// (the balance it read plus its reward), so two games on one profile would
// each overwrite the other's progress. Two advisory locks, both dropped by
// the system when the process ends, however it ends:
// - one on the profile file itself, so every name of the file (a hard link,
//   a symbolic link, a path through a linked folder) shares it;
// - one on "<profile>.lock", which older games take too and which names the
//   process holding it. It is opened without following links and must be a
//   plain file of ours with no other name, since the holder is written into
//   it.
// Depends on POSIX and the standard library only.
#pragma once

#include <string>

namespace platform {

class ProfileLock {
 public:
  // Takes the lock for the profile at path (creating an empty file there
  // when there is none), or throws std::runtime_error saying which process
  // holds it, or why the lock cannot be taken.
  explicit ProfileLock(const std::string& profilePath);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // The file at the path was replaced (the old one moved aside): locks the
  // new one, creating it empty. Throws as the constructor does.
  void followReplacedFile();

  // True when some process (this one included, through another lock)
  // holds the profile at path, under this name or another.
  static bool isHeld(const std::string& profilePath);
  static std::string lockPathFor(const std::string& profilePath) { return profilePath + ".lock"; }

 private:
  static std::string holderOf(int fd);
  static int lockProfileFile(const std::string& profilePath);
  void writeHolder();

  std::string profilePath_;
  int nameFd_ = -1;  // "<profile>.lock"
  int fileFd_ = -1;  // the profile file itself
};

}  // namespace platform
