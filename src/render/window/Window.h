// The game's window: SDL2 with an OpenGL 3.3 core (or OpenGL ES 3.0)
// context loaded through libepoxy (WebGL 2 in a browser). Works on a desktop, under xvfb-run and with SDL's offscreen
// driver (EGL, SDL_VIDEODRIVER=offscreen), which is how screenshots and
// tests run without a display. When no window or context can be made,
// open() returns nullptr with a message that says why and what to try;
// it never aborts.
// A closed window is hidden and kept with its GL context for the next
// open() instead of being torn down: setting a context up is slow, and
// Mesa leaks a little memory each time one is destroyed, which the leak
// checker would report at exit.
// Fullscreen covers the display the window is on even with no window
// manager to obey SDL's request: the window is moved and sized to the
// display first, so the X window and the drawable agree. A window opens no
// larger than the display's usable area (fitOnScreen).
// Depends on SDL2, OpenGL (GlHeaders.h) and PixelImage only.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Math.h"

struct SDL_Window;

namespace render {

class PixelImage;

// Which OpenGL the context speaks. The shaders are one source for both
// (ShaderProgram adapts them); ES 3.0 is what phones have.
enum class GlApi { kCore33, kEs30 };

// kEs30 in a browser (WebGL 2) or when SNIPER_GL=es is in the environment (how tests and players on
// ES-only drivers choose it), else kCore33.
GlApi glApiFromEnvironment();

// A window asked for (or remembered from a bigger screen) that is larger
// than the screen it opens on would hang off its edges with the game's top
// bar and buttons out of reach: it is scaled down, keeping its shape, to fit
// the usable area. A size that fits, and an unknown area (0), stay as they are.
glm::ivec2 fitOnScreen(glm::ivec2 wanted, glm::ivec2 usable);

struct WindowOptions {
  std::string title = "Sniper";
  int width = 1280;
  int height = 720;
  bool visible = true;  // false: a hidden window, for offscreen rendering
  bool resizable = true;
  bool vsync = false;
  bool fullscreen = false;  // the desktop's size, in the window's own screen
  GlApi api = glApiFromEnvironment();
};

class Window {
 public:
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  // Why no window could be seen here, empty when a display answers: SDL
  // cannot start video, or (SDL_VIDEODRIVER unset) it fell back on its
  // offscreen or dummy driver, which draw where nobody looks.
  static std::string noDisplayReason();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable in pixels (may differ from the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  void setVsync(bool on);
  // Fullscreen at the desktop's resolution, or back to the window.
  void setFullscreen(bool on);
  bool fullscreen() const;
  // The window's size in window units (not pixels); while fullscreen, the
  // size it had before, which is what a player wants back next time.
  glm::ivec2 windowedSize() const;
  // Several windows may live at once (screenshots beside the game's
  // window); the one drawing must make its context current first.
  void makeCurrent();
  void swap();
  // The picture the desktop shows for the window (task bar, title bar).
  bool setIcon(const PixelImage& picture);
  SDL_Window* handle() const { return window_; }
  // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like, for the log.
  const std::string& renderer() const { return renderer_; }
  const std::string& videoDriver() const { return driver_; }

 private:
  Window() = default;
  void configure(const WindowOptions& options);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string renderer_;
  std::string driver_;
  bool vsync_ = false;
  bool vsyncSet_ = false;  // the driver has been told vsync_
  glm::ivec2 windowed_{0, 0};
  glm::ivec2 windowedAt_{0, 0};  // where the window stood before fullscreen
  bool windowedAtKnown_ = false;
};

}  // namespace render
