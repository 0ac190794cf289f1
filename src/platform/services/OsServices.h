// What the game asks of the operating system: open a web address (store
// pages), ask whether another app is installed, hand a text to the share
// sheet. The game never learns how; see DesktopOs for this build's answers.
#pragma once

#include <string>

namespace platform {

class OsServices {
 public:
  virtual ~OsServices();
  // True when the address was accepted and handed on.
  virtual bool openUrl(const std::string& url) = 0;
  // Any failure on the way answers false.
  virtual bool isAppInstalled(const std::string& appId) = 0;
  virtual void shareText(const std::string& text) = 0;
};

}  // namespace platform
