// Runs a piece of a test in a child process with a file system of its own
// over one folder: the folder mounted again read-only, or a tiny memory
// file system that runs full. Needs a private mount namespace (root, or
// user namespaces); without one the child reports "unavailable" and the
// test is skipped.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

enum class MountKind { ReadOnly, TinyDisk };

struct MountOutcome {
  bool available = false;
  bool passed = false;
  std::string report;  // what the child wrote, for the failure message
};

// Forks; the child mounts `kind` over `folder` (TinyDisk: an empty 64 KiB
// file system) and runs `body`, which writes what it saw into its argument
// and returns whether it saw what it should.
MountOutcome inPrivateMount(const std::string& folder, MountKind kind, const std::function<bool(std::string&)>& body);

}  // namespace testsupport
