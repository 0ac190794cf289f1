/*
 * Reads a whole file into memory only after the opened descriptor proves to be a regular file
 * within the size cap, and moves unwanted files out of the way. read reports failures through a
 * status and a reason rather than throwing them itself, and closes the descriptor on each way out.
 * setAside instead throws when it cannot rename, so its callers need to handle both styles.
 */
#include "platform/store/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace platform {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a plain file";
}

PlainFile::Result failed(PlainFile::Status status, std::string why) {
  PlainFile::Result r;
  r.status = status;
  r.why = std::move(why);
  return r;
}

std::string tooLarge(size_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

PlainFile::Result PlainFile::read(const std::string& path, size_t maxBytes) {
  // Non-blocking, so a pipe opens at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return failed(Status::Missing, "does not exist");
    // Linux refuses to open a socket file with ENXIO, so fstat never gets to name it.
    if (errno == ENXIO) return failed(Status::NotPlain, "is a socket");
    return failed(Status::Unreadable, std::strerror(errno));
  }
  struct stat st{};
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return failed(Status::Unreadable, std::strerror(error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed(Status::NotPlain, kindOf(st.st_mode));
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return failed(Status::TooLarge, tooLarge(maxBytes));
  }
  Result r;
  r.status = Status::Read;
  // One byte more than allowed, to notice a file that grew since fstat.
  r.text.resize(maxBytes + 1);
  size_t got = 0;
  // One read may return less than asked, so it repeats until the end of the file or a full buffer.
  // With a cap of 10 the buffer holds 11 bytes, and got reaching 11 means the file is too large.
  while (got < r.text.size()) {
    const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return failed(Status::Unreadable, std::strerror(error));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) return failed(Status::TooLarge, tooLarge(maxBytes));
  r.text.resize(got);
  return r;
}

std::string PlainFile::setAside(const std::string& path) {
  namespace fs = std::filesystem;
  constexpr int kMaxAttempts = 10000;
  std::error_code ec;
  for (int n = 1; n <= kMaxAttempts; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    // Looks at the link itself, so a dangling link counts as a taken name and is not replaced by
    // the rename.
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(path, aside, ec);
    if (ec) throw std::runtime_error("cannot move " + path + " aside: " + ec.message());
    return aside;
  }
  throw std::runtime_error("cannot find a free name to move " + path + " aside");
}

}  // namespace platform
