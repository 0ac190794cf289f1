// How the command line reaches the window without depending on it: the
// executable's main installs the window's entry points when it was built
// with one; tests and windowless builds leave them empty.
#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

struct WindowRequest {
  int width = 1280;
  int height = 720;
  int maxFrames = -1;  // -1: until the window is closed
  bool reportFrameTimes = false;
  bool fullscreen = false;
  int frameRate = 0;  // 0: the game's own
  // Told how the window was left (size in window units, fullscreen), to be
  // remembered for the next start.
  std::function<void(int width, int height, bool fullscreen)> finished;
  // Called at the start of every frame, before the window's events are read
  // (the console's side channel runs its lines here).
  std::function<void()> betweenFrames;
};

struct WindowBackend {
  // 0 when the player closed the window; otherwise non-zero with the reason in error.
  std::function<int(platform::Engine&, const WindowRequest&, std::string& error)> run;
  // Runs `frames` frames, draws offscreen and writes a PNG; false with the reason.
  std::function<bool(platform::Engine&, const std::string& file, int frames, int width, int height,
                     std::string& error)>
      screenshot;
  // Why the player could not see a window here (no display, or SDL fell
  // back on drawing into memory); empty when a display answers.
  std::function<std::string()> noDisplay;

  static WindowBackend& installed();
  bool available() const { return static_cast<bool>(run); }
};

}  // namespace app
