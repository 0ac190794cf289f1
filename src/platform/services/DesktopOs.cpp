/*
 * Opens addresses, shares text and checks for installed apps on a desktop, recording every request
 * as a line in calls_. A request is checked and recorded first, and reaches launchOpener only when
 * launching is on. That hands it to the host's launcher if one is set, or else spawns the opener
 * program and keeps its process id. Later calls collect the openers that have ended, without
 * blocking.
 */
#include "platform/services/DesktopOs.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/services/Config.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Recorded lines stay one readable line whatever the caller passed.
std::string printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // A newline becomes the four characters \x0a. Bytes from 0x80 up pass unchanged, so UTF-8 text
    // stays readable.
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

DesktopOs::DesktopOs(const Config* config, bool launch)
    : config_(config), launch_(launch), applicationDirs_(defaultApplicationDirs()) {}

std::vector<std::string> DesktopOs::defaultApplicationDirs() {
  std::vector<std::string> dirs;
  // Relative values of the XDG variables are invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    dirs.push_back(std::string(xdg) + "/applications");
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    dirs.push_back(std::string(home) + "/.local/share/applications");
  dirs.push_back("/usr/share/applications");
  return dirs;
}

bool DesktopOs::isOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  for (std::string_view scheme : {"http://", "https://", "mailto:"})
    if (startsWithNoCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

bool DesktopOs::isValidAppId(std::string_view appId) {
  if (appId.empty() || appId.size() > 255) return false;
  // The id becomes part of a file name in hasDesktopEntry. The character set below leaves out the
  // slash, which keeps the lookup inside the folder, and names made of dots alone are turned away
  // here.
  if (std::all_of(appId.begin(), appId.end(), [](char c) { return c == '.'; })) return false;
  return std::all_of(appId.begin(), appId.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

std::string DesktopOs::urlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 character becomes two
      // escapes.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void DesktopOs::record(std::string line) { calls_.push_back(std::move(line)); }

std::vector<std::string> DesktopOs::drain() {
  // calls_ keeps its lines and only the mark moves: with five lines recorded and three drained,
  // this returns the last two.
  std::vector<std::string> fresh(calls_.begin() + static_cast<std::ptrdiff_t>(drained_), calls_.end());
  drained_ = calls_.size();
  return fresh;
}

bool DesktopOs::openUrl(const std::string& url) {
  collectFinishedOpeners();
  if (!isOpenableUrl(url)) {
    record("open refused " + printable(url));
    return false;
  }
  // No printable here, since isOpenableUrl has already refused control characters. With launching
  // off, an accepted address still answers true.
  record("open " + url);
  return launch_ ? launchOpener(url) : true;
}

bool DesktopOs::launchOpener(const std::string& url) {
  // Comes before the platform split so that a host's launcher also works where no process can be
  // started.
  if (launcher_) return launcher_(url);
#ifdef __EMSCRIPTEN__
  // A page starts no programs; its host lends an opener instead.
  return false;
#else
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // The opener gets an empty standard input, so it cannot take input meant for the game's console.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // argv needs writable strings, hence the local copies. The address travels as a single argument
  // with no shell in between, so characters such as & and ; have no special meaning.
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, opener_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    std::fprintf(stderr, "sniper: cannot start %s to open %s\n", opener_.c_str(), url.c_str());
    return false;
  }
  // Success means only that the process was started; how the opener itself ends is not reported.
  // The id is kept so that it can be collected later.
  openers_.push_back(pid);
  return true;
#endif
}

void DesktopOs::collectFinishedOpeners() {
  // The opener hands over to the browser and ends at once; collecting it
  // without waiting keeps frames smooth and leaves no zombie for long.
  std::erase_if(openers_, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 while the opener still runs, so it stays in the list. An error other than an
    // interruption means there is nothing left to wait for, and the id is dropped.
    return done == pid || (done < 0 && errno != EINTR);
  });
}

void DesktopOs::waitForOpeners() {
  for (pid_t pid : openers_) {
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; any other error ends it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  openers_.clear();
}

// Does not wait for openers that are still running; call waitForOpeners first where that matters.
DesktopOs::~DesktopOs() { collectFinishedOpeners(); }

bool DesktopOs::listedAsInstalled(const std::string& appId) const {
  if (config_ == nullptr) return false;
  const auto listed = config_->list("installedApps");
  return std::find(listed.begin(), listed.end(), appId) != listed.end();
}

bool DesktopOs::hasDesktopEntry(const std::string& appId) const {
  for (const auto& dir : applicationDirs_) {
    std::error_code ec;
    // With the error code overload, a missing or unreadable folder counts as no entry and the
    // search goes on to the next one instead of throwing.
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / (appId + ".desktop"), ec)) return true;
  }
  return false;
}

bool DesktopOs::isAppInstalled(const std::string& appId) {
  // The id check comes first, so an invalid id never reaches the configuration or the file system.
  const bool installed = isValidAppId(appId) && (listedAsInstalled(appId) || hasDesktopEntry(appId));
  record("installed? " + printable(appId) + (installed ? " yes" : " no"));
  return installed;
}

void DesktopOs::shareText(const std::string& text) {
  collectFinishedOpeners();
  record("share " + printable(text));
  // Encoding keeps the text inside the body field: an & becomes %26 and cannot begin another mail
  // field. Calling launchOpener directly leaves the share line as the only record.
  if (launch_) launchOpener("mailto:?body=" + urlEncode(text));
}

}  // namespace platform
