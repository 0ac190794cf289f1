// What the program hosting the game lends it when it has ways of its own:
// how an accepted web address reaches the player (a page opens a new tab), a
// mirror that keeps the committed profile where its file system would lose
// it, and who hears of the game session once it runs (a page's console
// hook). The executable's main fills them before the command line runs; a
// desktop executable and the tests leave them empty, and the game never asks
// which host it has. Depends on the standard library only.
#pragma once

#include <functional>
#include <string>

namespace platform {
class ProfileMirror;
}

namespace app {

class GameSession;

struct HostHooks {
  // Opens an address the OS service accepted; answers whether it did.
  std::function<bool(const std::string& url)> openUrl;
  // Told after each commit of the profile; must outlive every session.
  platform::ProfileMirror* profileMirror = nullptr;
  // The session the window is about to play, and that it has ended.
  std::function<void(GameSession&)> sessionStarted;
  std::function<void()> sessionEnded;

  static HostHooks& installed();
};

}  // namespace app
