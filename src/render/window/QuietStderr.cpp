/*
 * Sends file descriptor 2 to /dev/null while the object lives, which silences the whole process,
 * including libraries that bypass stdio. A negative saved_ tells the destructor to restore
 * nothing.
 */
#include "render/window/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace render {

namespace {
bool noiseWanted() {
  const char* v = std::getenv("SNIPER_LIBRARY_NOISE");
  return v && std::strcmp(v, "1") == 0;
}
}  // namespace

QuietStderr::QuietStderr() {
  if (noiseWanted()) return;
  // Text buffered so far still reaches the real stderr.
  std::fflush(stderr);
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0) return;
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0) ::dup2(sink, STDERR_FILENO);
  ::close(sink);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  // Flushed before restoring, so text buffered meanwhile goes to the sink.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace render
