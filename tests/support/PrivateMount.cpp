/*
 * The parent forks, drains a pipe until end of file and then collects the exit status. The child
 * enters its own namespace, mounts over the folder and runs the body, sending the report through
 * the pipe and the verdict as its exit code.
 */
#include "support/PrivateMount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace testsupport {
namespace {

// Distinct from 0 and 1, which carry the body's verdict.
constexpr int kUnavailable = 77;

void writeMap(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
}

bool enterPrivateMounts() {
  if (::geteuid() != 0) {
    // Read before unshare: until the maps are written, the new namespace shows the overflow ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // An unprivileged process may write gid_map only after setgroups is denied.
    writeMap("/proc/self/setgroups", "deny");
    writeMap("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeMap("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  // Nothing mounted here reaches the rest of the machine.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountOver(const std::string& folder, MountKind kind) {
  if (kind == MountKind::TinyDisk)
    return ::mount("sniper-test", folder.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64") == 0;
  // The bind makes the folder a mount of its own, so the read-only remount affects just that.
  return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace

MountOutcome inPrivateMount(const std::string& folder, MountKind kind, const std::function<bool(std::string&)>& body) {
  MountOutcome outcome;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return outcome;
  const pid_t child = ::fork();
  if (child < 0) return outcome;
  if (child == 0) {
    ::close(pipeFds[0]);
    // _exit skips the exit handlers and stdio buffers inherited from the parent.
    if (!enterPrivateMounts() || !mountOver(folder, kind)) ::_exit(kUnavailable);
    std::string report;
    const bool passed = body(report);
    ssize_t ignored = ::write(pipeFds[1], report.data(), report.size());
    (void)ignored;
    ::_exit(passed ? 0 : 1);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) outcome.report.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Death by signal gives -1: available, but not passed.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.available = code != kUnavailable;
  outcome.passed = code == 0;
  if (code < 0) outcome.report += " (the child ended by a signal)";
  return outcome;
}

}  // namespace testsupport
