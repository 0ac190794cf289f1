/*
 * Takes an exclusive flock without waiting and keeps the descriptor open while the object lives.
 * The winner writes its process number into the file; a loser reads it back, looks up the command
 * name under /proc and throws with both. Only the flock decides, so a number left by an ended
 * process blocks nobody.
 */
#include "platform/store/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace platform {
namespace {

// The holder's command name, for the message a second game prints.
std::string commandOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

int openLockFile(const std::string& path) {
  // The lock belongs to the open file, so without O_CLOEXEC a program started by exec would
  // inherit it and keep the profile locked.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

ProfileLock::ProfileLock(const std::string& profilePath) {
  const std::string path = lockPathFor(profilePath);
  fd_ = openLockFile(path);
  if (fd_ < 0) throw std::runtime_error("cannot lock the profile " + profilePath + ": " + std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once, since the calls below may change errno.
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? holderOf(fd_) : std::string();
    ::close(fd_);
    fd_ = -1;
    if (error != EWOULDBLOCK)
      throw std::runtime_error("cannot lock the profile " + profilePath + ": " + std::strerror(error));
    throw std::runtime_error("the profile " + profilePath + " is in use by another game (" + holder +
                             "); only one game at a time can play a profile, so close that one first");
  }
  writeHolder();
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

bool ProfileLock::isHeld(const std::string& profilePath) {
  const int fd = ::open(lockPathFor(profilePath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared request conflicts only with an exclusive lock, so two probes don't take each other
  // for a holder.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

std::string ProfileLock::holderOf(int fd) {
  char buffer[64] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  const long pid = n > 0 ? std::strtol(buffer, nullptr, 10) : 0;
  if (pid <= 0) return "process unknown";
  const std::string name = commandOf(static_cast<pid_t>(pid));
  return "process " + std::to_string(pid) + (name.empty() ? "" : " " + name);
}

void ProfileLock::writeHolder() {
  // Padded to one width, so it overwrites any earlier holder without
  // truncating the file. Best effort: the lock holds even when the number
  // cannot be written.
  char text[24];
  // Process 4321 gives 4 digits, 18 spaces and a newline: 23 bytes, which with the terminating
  // zero fill text exactly.
  const int n = std::snprintf(text, sizeof text, "%-22ld\n", static_cast<long>(::getpid()));
  if (n > 0 && ::pwrite(fd_, text, static_cast<size_t>(n), 0) < 0) return;
}

}  // namespace platform
