#include "render/window/Window.h"

#include <SDL.h>
#include "render/gl/GlHeaders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/ui/PixelImage.h"
#include "render/window/QuietStderr.h"

namespace render {

namespace {

// SDL keeps one last message that later calls may overwrite, so read it before cleanup runs. An
// empty message becomes a readable phrase.
std::string sdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown reason";
}

// What to try: without a display, a display; with one, the library SDL failed to load.
std::string hint(const std::string& why) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool display = (x && *x) || (wayland && *wayland);
  if (!display) return " (no display? run under xvfb-run, or set SDL_VIDEODRIVER=offscreen for offscreen rendering)";
  if (why.find("Failed loading") != std::string::npos) return " (are libgl1 and the Mesa drivers installed?)";
  return "";
}

// Closed windows with their contexts, waiting to be used again. Each holds
// the video subsystem reference of the Window it came from. Never freed.
struct Parked {
  SDL_Window* window;
  SDL_GLContext context;
  std::string renderer, driver;
};
// Allocated on the heap and never deleted, so a Window destroyed during static destruction still
// finds a live list.
std::vector<Parked>& parked() {
  static auto* windows = new std::vector<Parked>();
  return *windows;
}

// SDL falls back on these when no real display answers; they draw into
// memory, so a window on them is one nobody can see.
bool drawsIntoMemory(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A variable that is set but empty counts as not set.
bool driverAskedFor() {
  const char* v = std::getenv("SDL_VIDEODRIVER");
  return v && *v;
}

// The wanted size fitted to the first display; as wanted on the drivers
// that draw into memory, which have no screen to fit.
glm::ivec2 fittedSize(const WindowOptions& options, const char* driver) {
  const glm::ivec2 wanted(std::max(options.width, 1), std::max(options.height, 1));
  SDL_Rect usable{};
  if (drawsIntoMemory(driver) || SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
  return fitOnScreen(wanted, {usable.w, usable.h});
}

// Each success adds one reference that needs one SDL_QuitSubSystem; a failure needs none. The
// noise is silenced until the call has returned.
bool startVideo() {
  QuietStderr quiet;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

glm::ivec2 fitOnScreen(glm::ivec2 wanted, glm::ivec2 usable) {
  if (usable.x <= 0 || usable.y <= 0 || (wanted.x <= usable.x && wanted.y <= usable.y)) return wanted;
  const double scale = std::min(double(usable.x) / wanted.x, double(usable.y) / wanted.y);
  return glm::max(glm::ivec2(int(wanted.x * scale), int(wanted.y * scale)), glm::ivec2(1));
}

GlApi glApiFromEnvironment() {
#ifdef __EMSCRIPTEN__
  return GlApi::kEs30;  // WebGL 2
#endif
  const char* v = std::getenv("SNIPER_GL");
  return v && std::strcmp(v, "es") == 0 ? GlApi::kEs30 : GlApi::kCore33;
}

std::string Window::noDisplayReason() {
  // Asked for by name (offscreen for tests and screenshots): trust it.
  if (driverAskedFor()) return "";
  if (!startVideo()) return sdlError();
  std::string reason;
  // The driver has to be asked for before the reference is dropped, since afterwards there may be
  // no current one.
  if (drawsIntoMemory(SDL_GetCurrentVideoDriver())) reason = "no X11 or Wayland display answered";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return reason;
}

void Window::configure(const WindowOptions& options) {
  SDL_SetWindowTitle(window_, options.title.c_str());
  const glm::ivec2 size = fittedSize(options, driver_.c_str());
  SDL_SetWindowSize(window_, size.x, size.y);
  SDL_SetWindowResizable(window_, options.resizable ? SDL_TRUE : SDL_FALSE);
  windowed_ = size;
  setFullscreen(options.fullscreen);
  if (options.visible)
    SDL_ShowWindow(window_);
  else
    SDL_HideWindow(window_);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (!parked().empty()) {
    std::unique_ptr<Window> w(new Window());
    const Parked p = parked().back();
    parked().pop_back();
    w->window_ = p.window;
    w->context_ = p.context;
    w->renderer_ = p.renderer;
    w->driver_ = p.driver;
    w->configure(options);
    w->makeCurrent();
    w->setVsync(options.vsync);
    return w;
  }
  if (!startVideo()) {
    error = "cannot start video: " + sdlError() + hint(sdlError());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

  const bool es = options.api == GlApi::kEs30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  const glm::ivec2 size = fittedSize(options, w->driver_.c_str());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                flags);
  if (!w->window_) {
    error = "cannot open a window: " + sdlError() + hint(sdlError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  const char* const wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (!w->context_) {
    error = std::string("cannot create an ") + wanted + " context: " + sdlError();
    return nullptr;
  }
  if (glIsDesktop() == es || glVersion() < (es ? 30 : 33)) {
    error = std::string(wanted) + " is needed, the driver offers " + (glIsDesktop() ? "OpenGL " : "OpenGL ES ") +
            std::to_string(glVersion() / 10) + "." + std::to_string(glVersion() % 10);
    return nullptr;
  }
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->renderer_ = name ? name : "";
  w->setVsync(options.vsync);
  w->windowed_ = size;
  w->setFullscreen(options.fullscreen);
  return w;
}

Window::~Window() {
  if (window_ && context_) {
    SDL_HideWindow(window_);
    parked().push_back({window_, static_cast<SDL_GLContext>(context_), renderer_, driver_});
    return;  // the parked window keeps the video subsystem up
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::setVsync(bool on) {
  // The loop asks every frame; the driver need hear only of a change.
  if (on == vsync_ && vsyncSet_) return;
  vsync_ = on;
  vsyncSet_ = true;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) {
    windowed_ = windowedSize();
    SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
    windowedAtKnown_ = true;
    // Without a window manager nobody resizes the window for SDL's
    // fullscreen, while SDL lays the drawable out at the display's size:
    // cover the display by hand first, then ask.
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Not every driver gives the old size and place back by itself.
  if (windowed_.x > 0) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
  if (windowedAtKnown_) SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
}

bool Window::setIcon(const PixelImage& picture) {
  if (picture.empty()) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.data()), picture.width(),
                                                            picture.height(), 32, picture.width() * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  return true;
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

glm::ivec2 Window::windowedSize() const {
  if (fullscreen() && windowed_.x > 0) return windowed_;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace render
