#include "platform/store/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

using FileId = std::pair<dev_t, ino_t>;

// Profile files this process has locked. Closing any descriptor of a file
// drops every POSIX lock the process holds on it, SQLite's included, so a
// second lock in this process is refused from this list without the file
// ever being opened.
std::mutex heldMutex;
std::set<FileId> heldHere;

bool lockedHere(const FileId& id) {
  std::lock_guard guard(heldMutex);
  return heldHere.count(id) > 0;
}

void noteHeld(const FileId& id, bool held) {
  std::lock_guard guard(heldMutex);
  if (held) heldHere.insert(id);
  else heldHere.erase(id);
}

// The holder's command name, for the message a second game prints.
std::string commandOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

std::string describeProcess(long pid) {
  if (pid <= 0) return "process unknown";
  const std::string name = commandOf(pid);
  return "process " + std::to_string(pid) + (name.empty() ? "" : " " + name);
}

// The process holding a whole-file lock on the file, as the system lists
// it ("1: FLOCK  ADVISORY  WRITE 4711 fe:00:1234 0 EOF"); 0 when none.
long flockHolderOf(const FileId& id) {
  std::ifstream in("/proc/locks");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string number, type, mode, access, where;
    long pid = 0;
    if (!(words >> number >> type)) continue;
    if (type == "->") continue;  // waiting, not holding
    if (type != "FLOCK" || !(words >> mode >> access >> pid >> where)) continue;
    unsigned devMajor = 0, devMinor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &devMajor, &devMinor, &inode) != 3) continue;
    if (inode == id.second && devMajor == major(id.first) && devMinor == minor(id.first)) return pid;
  }
  return 0;
}

[[noreturn]] void refuse(const std::string& what) { throw std::runtime_error(what); }

std::string inUse(const std::string& profilePath, const std::string& holder) {
  return "the profile " + profilePath + " is in use by another game (" + holder +
         "); only one game at a time can play a profile, so close that one first";
}

// The lock file, never through a link: it is written, and a link would
// have some other file overwritten.
int openNameLock(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
    ::close(fd);
    errno = EPERM;
    return -2;
  }
  return fd;
}

std::string notPlain(const std::string& lockPath) {
  return "the lock file " + lockPath +
         " is not a plain file of yours (a link, a folder, a pipe, another name of some file, or another user's)," +
         " so the game does not write to it; remove it and start again";
}

}  // namespace

ProfileLock::ProfileLock(const std::string& profilePath) : profilePath_(profilePath) {
  const std::string path = lockPathFor(profilePath);
  nameFd_ = openNameLock(path, O_RDWR | O_CREAT);
  // O_NOFOLLOW reports a link as ELOOP.
  if (nameFd_ == -2 || (nameFd_ < 0 && (errno == ELOOP || errno == EISDIR || errno == ENXIO))) refuse(notPlain(path));
  if (nameFd_ < 0) refuse("cannot lock the profile " + profilePath + ": " + std::strerror(errno));
  if (::flock(nameFd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? holderOf(nameFd_) : std::string();
    ::close(nameFd_);
    nameFd_ = -1;
    if (error != EWOULDBLOCK) refuse("cannot lock the profile " + profilePath + ": " + std::strerror(error));
    refuse(inUse(profilePath, holder));
  }
  try {
    fileFd_ = lockProfileFile(profilePath);
  } catch (...) {
    ::close(nameFd_);
    nameFd_ = -1;
    throw;
  }
  writeHolder();
}

ProfileLock::~ProfileLock() {
  struct stat st{};
  if (fileFd_ >= 0 && ::fstat(fileFd_, &st) == 0) noteHeld({st.st_dev, st.st_ino}, false);
  // Closing drops the locks. The store has closed its SQLite connections by
  // now, so no lock of SQLite's goes with them.
  if (fileFd_ >= 0) ::close(fileFd_);
  if (nameFd_ >= 0) ::close(nameFd_);
}

void ProfileLock::followReplacedFile() {
  const int replacement = lockProfileFile(profilePath_);
  struct stat st{};
  if (::fstat(fileFd_, &st) == 0) noteHeld({st.st_dev, st.st_ino}, false);
  ::close(fileFd_);  // the file moved aside; nothing has it open
  fileFd_ = replacement;
}

int ProfileLock::lockProfileFile(const std::string& profilePath) {
  // A descriptor of the profile file itself must not be opened and closed
  // again while SQLite has the file open in this process (see heldHere).
  struct stat before{};
  if (::stat(profilePath.c_str(), &before) == 0 && lockedHere({before.st_dev, before.st_ino})) {
    // A forked child inherits the list; the lock's maker is the holder to name.
    const long maker = flockHolderOf({before.st_dev, before.st_ino});
    refuse(inUse(profilePath, describeProcess(maker != 0 ? maker : ::getpid())));
  }

  int fd = ::open(profilePath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  // A profile that cannot be written is still locked, so the message that
  // follows is about writing, not locking.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(profilePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EISDIR) refuse("the profile " + profilePath + " is a folder, not a file");
  if (fd < 0) refuse("cannot lock the profile " + profilePath + ": " + std::strerror(errno));
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    refuse("the profile " + profilePath + " is not a plain file (a pipe or a device?), so no game can keep it");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);  // SQLite of this process has no hold on the file, or heldHere would have said so
    if (error != EWOULDBLOCK) refuse("cannot lock the profile " + profilePath + ": " + std::strerror(error));
    refuse(inUse(profilePath, describeProcess(flockHolderOf({st.st_dev, st.st_ino}))));
  }
  noteHeld({st.st_dev, st.st_ino}, true);
  return fd;
}

bool ProfileLock::isHeld(const std::string& profilePath) {
  struct stat st{};
  if (::stat(profilePath.c_str(), &st) == 0) {
    const FileId id{st.st_dev, st.st_ino};
    if (lockedHere(id) || flockHolderOf(id) != 0) return true;
  }
  const int fd = openNameLock(lockPathFor(profilePath), O_RDONLY);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

std::string ProfileLock::holderOf(int fd) {
  char buffer[64] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  return describeProcess(n > 0 ? std::strtol(buffer, nullptr, 10) : 0);
}

void ProfileLock::writeHolder() {
  // Padded to one width, so it overwrites any earlier holder without
  // truncating the file. Best effort: the lock holds even when the number
  // cannot be written.
  char text[24];
  const int n = std::snprintf(text, sizeof text, "%-22ld\n", static_cast<long>(::getpid()));
  if (n > 0 && ::pwrite(nameFd_, text, static_cast<size_t>(n), 0) < 0) return;
}

}  // namespace platform
