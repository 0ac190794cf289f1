// The operating system services on a Linux desktop. Every call is recorded
// as a line ("open https://...", "installed? com.example.app no",
// "share ..."); only when launching is enabled does it start the desktop's
// opener (xdg-open), directly and never through a shell, and only for
// http, https and mailto addresses without control characters or spaces.
// An app counts as installed when a desktop entry "<id>.desktop" exists in
// one of the application folders, or when the configuration lists it under
// "installedApps". A host may open addresses its own way (setLauncher).
// Depends on Config only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/OsServices.h"

namespace platform {

class Config;

class DesktopOs : public OsServices {
 public:
  // config may be null (no "installedApps"); it must outlive this object.
  explicit DesktopOs(const Config* config = nullptr, bool launch = false);
  ~DesktopOs() override;
  DesktopOs(const DesktopOs&) = delete;
  DesktopOs& operator=(const DesktopOs&) = delete;

  bool openUrl(const std::string& url) override;
  bool isAppInstalled(const std::string& appId) override;
  // Opens a mail to nobody with the text as its body when launching.
  void shareText(const std::string& text) override;

  // Whether addresses are handed to the opener (the game in a window) or
  // only recorded (headless, the console, tests).
  void setLaunching(bool launch) { launch_ = launch; }
  bool launching() const { return launch_; }

  std::vector<std::string> drain();
  const std::vector<std::string>& calls() const { return calls_; }

  // The folders searched for desktop entries, in order. By default
  // $XDG_DATA_HOME/applications, ~/.local/share/applications and
  // /usr/share/applications; tests set their own.
  void setApplicationDirs(std::vector<std::string> dirs) { applicationDirs_ = std::move(dirs); }
  const std::vector<std::string>& applicationDirs() const { return applicationDirs_; }

  // The program started to open addresses, found on PATH unless it holds a
  // slash; "xdg-open" by default.
  void setOpenerProgram(std::string program) { opener_ = std::move(program); }
  // Hands accepted addresses (and the share's mail) to this instead of the
  // opener program, when launching is on: a host with its own way of opening
  // them (a browser page opens a new tab). It answers whether one opened.
  using Launcher = std::function<bool(const std::string& url)>;
  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  // Blocks until every opener started so far has ended (tests, shut-down).
  // Finished openers are otherwise collected on each later call.
  void waitForOpeners();

  // The checks behind openUrl and isAppInstalled, for callers that want to
  // know beforehand.
  static bool isOpenableUrl(std::string_view url);
  static bool isValidAppId(std::string_view appId);
  static std::string urlEncode(std::string_view text);

 private:
  static std::vector<std::string> defaultApplicationDirs();
  bool launchOpener(const std::string& url);
  bool hasDesktopEntry(const std::string& appId) const;
  bool listedAsInstalled(const std::string& appId) const;
  void record(std::string line);
  void collectFinishedOpeners();

  const Config* config_;
  bool launch_;
  std::string opener_ = "xdg-open";
  Launcher launcher_;
  std::vector<int> openers_;  // process ids not yet collected
  std::vector<std::string> applicationDirs_;
  std::vector<std::string> calls_;
  std::size_t drained_ = 0;
};

}  // namespace platform
