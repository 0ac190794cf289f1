// Reads a small file someone may have replaced with anything: a folder, a
// named pipe (which would block the reader for ever), a device that never
// ends, or a file far too large to be a settings file. Only a plain file of
// a sane size is read; the rest is told apart so the caller can say what it
// found. Depends on POSIX and the standard library only.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class PlainFile {
 public:
  enum class Status {
    Read,        // text holds the whole file
    Missing,     // nothing at the path
    NotPlain,    // a folder, pipe, device or socket; why says which
    TooLarge,    // more than the cap
    Unreadable,  // cannot be opened or read; why says so
  };
  struct Result {
    Status status = Status::Missing;
    std::string text;
    std::string why;  // "is a folder", "is larger than 65536 bytes", ...
  };

  // Opens without blocking, looks at what the path is, then reads at most
  // maxBytes (links are followed: a settings file may be linked from
  // elsewhere).
  static Result read(const std::string& path, size_t maxBytes);

  // Renames whatever is at path to "<path>.damaged-<n>" with the first free
  // n and returns the new name; throws std::runtime_error when it cannot.
  static std::string setAside(const std::string& path);
};

}  // namespace platform
