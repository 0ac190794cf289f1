// `sniper` in a window: runs an Engine at its target frame rate (vertical
// sync as the game asks, or the frame rate the player asked for), draws
// every frame, maps the player's input (InputMapper, and game controllers
// through GamepadMapper) and plays the sound (AudioOutput). F11 and
// Alt+Enter toggle fullscreen; F1 shows the keys (DesktopOverlay); a
// visible banner advert is drawn as a house advert (HouseAdvert). Ends
// when the window is closed, the game quits, or after maxFrames, and
// reports the window's last size and fullscreen state so the next start
// can open it the same. Real frame time drives the engine unless fixedStep
// asks for the headless 1/40 s (replays, frame-time measurements that
// should see the same frames every run).
// Depends on Window, Renderer, InputMapper, GamepadMapper, DesktopOverlay, HouseAdvert,
// AudioOutput, FrameTimer and the engine.
#pragma once

#include <functional>
#include <string>

#include "render/window/Window.h"

namespace platform {
class Engine;
}

namespace render {

// How the window was left: its size when not fullscreen, in window units.
struct WindowState {
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

struct WindowLoopOptions {
  WindowOptions window;
  int frameRate = 0;            // frames a second the player asked for; 0: the game's own
  int maxFrames = -1;           // -1: until closed
  bool fixedStep = false;       // every frame 1/40 s of game time
  bool unpaced = false;         // never wait for the game's frame rate (tests, measurements)
  bool reportFrameTimes = false;  // print a FrameTimer report and the peak memory at the end (stdout)
  // Called at the start of every frame, before the window's events are
  // read, with the frame's number and the drawable size: a test pushes SDL
  // events from here to play through the loop as a person would.
  std::function<void(int frame, glm::ivec2 drawableSize)> beforeFrame;
  // Called after each frame is drawn, before it is shown: a test reads the
  // picture back from here.
  std::function<void(int frame, glm::ivec2 drawableSize)> afterDraw;
  // Asked before every frame: false holds it (no input read, nothing run or
  // drawn) until a later call says true; asked again after the game's frame
  // ran, before it is drawn. A page holds frames while the profile is being
  // copied where it is kept, so nothing is shown before it is stored.
  std::function<bool()> mayDraw;
  // Asked next: false runs no frame of the game but draws the scene as it
  // is (a page's tests run frames only through the console).
  std::function<bool()> mayRunFrame;
  // Called once the first frame is on the screen (start-up timing).
  std::function<void()> firstFrameShown;
  // Called when the loop ends with how the window was left.
  std::function<void(const WindowState&)> finished;
};

class WindowLoop {
 public:
  // 0 when the player closed the window or the game quit; 1 with a message
  // on `error` when no window could be opened or a scene failed to load.
  // In a browser it returns only when no window could be opened: the
  // browser runs the frames from then on.
  static int run(platform::Engine& engine, const WindowLoopOptions& options, std::string& error);
};

// For the command line: as WindowLoop::run, printing the error to stderr.
int runWindow(platform::Engine& engine, const WindowLoopOptions& options = {});

}  // namespace render
