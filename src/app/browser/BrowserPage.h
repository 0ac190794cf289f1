// The game as a page in a browser: what the web build's main installs before
// the command line runs. It lends the game the page's ways (addresses open in
// a new tab, the profile folder mirrored into IndexedDB), tells the page when
// the first frame is on screen, says when the frame loop must hold (a reward
// still being copied into IndexedDB), and answers the page's hooks:
//   sniper_console(line)      runs one console line on the running game and
//                             returns what it printed (errors included)
//   sniper_autoplay(what)     "mission N" or "region trainyard|ship|city N":
//                             the auto-player plays it to its end, returning
//                             the same lines `sniper play --autoplay` prints
//   sniper_pause(on)          while on, the page's loop only draws: frames run
//                             only when a console line asks (the tests' fixed
//                             1/40 s frames, so a picture is the same each run)
//   sniper_frames_run()       how many frames the page's loop has run
//   sniper_game_seconds()     the game's own time, the sum of its frames' steps
// Built for the browser only; depends on the app and the browser services.
#pragma once

#include <string>

namespace app {

class BrowserPage {
 public:
  // The folder the page mounts on IndexedDB and the profile in it.
  static constexpr const char* kProfileFolder = "/profile";

  static void install();
  // The frame loop asks before every frame (each yes counts as a frame run),
  // and before every draw.
  static bool mayRunFrame();
  static bool mayDraw();
  static void pause(bool on);
  // The loop's first frame is on screen.
  static void firstFrameShown();

  static std::string console(const std::string& line);
  static std::string autoplay(const std::string& what);
};

}  // namespace app
