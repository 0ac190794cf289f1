#include "render/window/WindowLoop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "render/browser/BrowserTextEntry.h"

// The page may say that the game has ended (quit, or stopped by an error).
EM_JS(void, sniper_loop_ended, (int failed), {
  if (Module["sniperEnded"]) Module["sniperEnded"](failed);
});
#endif

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "platform/Engine.h"
#include "render/audio/AudioOutput.h"
#include "render/ui/DesktopOverlay.h"
#include "render/ui/GameIcon.h"
#include "render/ui/HouseAdvert.h"
#include "render/window/FramePacer.h"
#include "render/window/FrameTimer.h"
#include "render/window/GamepadMapper.h"
#include "render/window/InputMapper.h"
#include "render/window/MemoryUse.h"
#include "render/window/QuietStderr.h"
#include "render/frame/Renderer.h"

namespace render {

namespace {

constexpr int kIconSize = 64;

// Seconds from an arbitrary start; only differences mean something.
double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// For example, a drawable 2560 wide in a window 1280 wide gives 2. A zero width gives 1 instead of
// a division by zero.
float pixelsPerWindowUnit(const Window& window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window.handle(), &w, &h);
  const glm::ivec2 drawable = window.drawableSize();
  return w > 0 ? float(drawable.x) / float(w) : 1.0f;
}

bool isKey(const SDL_Event& e, SDL_Keycode code) {
  return e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == code;
}

// Game controllers come and go with the window.
struct ControllerSubsystem {
  // Remembers whether the start succeeded, so that the destructor gives back only a reference that
  // was taken.
  bool up = false;
  ControllerSubsystem() {
    QuietStderr quiet;
    up = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  ~ControllerSubsystem() {
    if (up) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
};

bool togglesFullscreen(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  const SDL_Keycode k = e.key.keysym.sym;
  return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

// Everything one run of the loop holds, and one frame of it. The desktop
// calls frame() until it says stop; a browser calls it from its own frame
// scheduler, since a page must hand control back after every frame.
class LoopRun {
 public:
  LoopRun(platform::Engine& engine, const WindowLoopOptions& options) : engine_(engine), options_(options) {}

  // False with the reason in error when no window or renderer could be made.
  bool open(std::string& error) {
    window_ = Window::open(options_.window, error);
    if (!window_) return false;
    // Large enough for a high-density task bar; painted in a few milliseconds.
    window_->setIcon(GameIcon::paint(kIconSize));
    renderer_ = Renderer::create(engine_.dataDir(), error);
    if (!renderer_) {
      error = "cannot draw in the window: " + error;
      return false;
    }
    audio_ = std::make_unique<AudioOutput>(engine_.dataDir());
    if (!audio_->open() && !audio_->problem().empty())
      std::cerr << "sniper: " << audio_->problem() << "; the game plays silently\n";
    input_ = std::make_unique<InputMapper>(engine_);
    controllers_ = std::make_unique<ControllerSubsystem>();
    gamepad_ = std::make_unique<GamepadMapper>(engine_, *input_);
#ifdef __EMSCRIPTEN__
    BrowserTextEntry::install();
#endif
    last_ = now();
    return true;
  }

  // One frame: input, the engine, sound and drawing. False once the loop
  // ends: closed, quit, maxFrames reached, or a fatal error (in error).
  bool frame(std::string& error) {
    if (options_.maxFrames >= 0 && frame_ >= options_.maxFrames) return false;
    if (options_.mayDraw && !options_.mayDraw()) return true;
    const glm::ivec2 size = window_->drawableSize();
    if (options_.mayRunFrame && !options_.mayRunFrame()) {
      draw(size);  // held: the picture stays, also when the canvas changed size
      return true;
    }
    const double start = now();
    input_->setScreen(size, pixelsPerWindowUnit(*window_));
    if (options_.beforeFrame) options_.beforeFrame(frame_, size);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (togglesFullscreen(event))
        window_->setFullscreen(!window_->fullscreen());
      else if (isKey(event, SDLK_F1) || (showHelp_ && isKey(event, SDLK_ESCAPE)))
        showHelp_ = !showHelp_;
      else if (!gamepad_->handle(event))
        input_->handle(event);
    }
    if (input_->quitRequested()) return false;
#ifdef __EMSCRIPTEN__
    textEntry_.frame(engine_, platform::Vec2(size), pixelsPerWindowUnit(*window_));
#endif

    const double real = start - last_;
    last_ = start;
    // Kept only when a report is asked for: a window left open for hours
    // would otherwise hold every frame's times.
    if (frame_ > 1 && options_.reportFrameTimes) {
      split_.frame = real;
      timer_.add(split_);
    }
    const float step = options_.fixedStep || frame_ == 0 ? platform::Time::kHeadlessFrame : float(real);
    gamepad_->frame(step);
    engine_.frame(step);
    if (!engine_.fatalError().empty()) {
      error = engine_.fatalError();
      return false;
    }
    if (engine_.app().quitRequested) return false;
    audio_->pump(engine_.services().audio);

    const platform::AppSettings& app = engine_.app();
    if (app.screenNeverSleeps) SDL_DisableScreenSaver();
    window_->setVsync(app.vSyncCount > 0);
    // What this frame changed may have to be kept before it is shown (a
    // reward stored where the page keeps the profile): asked again.
    if (options_.mayDraw && !options_.mayDraw()) {
      ++frame_;
      return true;
    }
    const double drawStart = now();
    split_.game = drawStart - start;
    draw(size);
    split_.draw = swapStart_ - drawStart;
    split_.show = now() - swapStart_;
    if (!shown_ && options_.firstFrameShown) options_.firstFrameShown();
    shown_ = true;
    ++frame_;
    if (!options_.unpaced) pacer_.wait(start, pacedFrameRate());
    return true;
  }

  void draw(glm::ivec2 size) {
    window_->makeCurrent();
    renderer_->render(engine_.scene(), engine_.app().qualityLevel, 0, size, float(engine_.time().time));
    for (const UiLayer& advert :
         HouseAdvert::overlays(engine_.scene(), *engine_.services().adverts, renderer_->font(), platform::Vec2(size)))
      renderer_->drawOverlay(advert, 0, size);
    if (const auto focus = gamepad_->focus())
      renderer_->drawOverlay(DesktopOverlay::focusRing(focus->rect, focus->canvasSize), 0, size);
    if (showHelp_) renderer_->drawOverlay(DesktopOverlay::help(renderer_->font(), platform::Vec2(size)), 0, size);
    if (options_.afterDraw) options_.afterDraw(frame_, size);
    swapStart_ = now();
    window_->swap();
  }

  // Reports how the window was left and lets the renderer's GL objects go
  // with their context.
  void finish() {
    if (options_.finished) {
      const glm::ivec2 size = window_->windowedSize();
      options_.finished({size.x, size.y, window_->fullscreen()});
    }
    if (options_.reportFrameTimes) std::cout << timer_.report() << "\n" << MemoryUse::report() << "\n";
    window_->makeCurrent();
  }

  // The frame rate the loop keeps to itself; 0 when the display's refresh paces it.
  int pacedFrameRate() const {
    const platform::AppSettings& app = engine_.app();
    const int frameRate = options_.frameRate > 0 ? options_.frameRate : app.targetFrameRate;
    return app.vSyncCount > 0 && options_.frameRate <= 0 ? 0 : frameRate;
  }

 private:
  platform::Engine& engine_;
  WindowLoopOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<ControllerSubsystem> controllers_;
  std::unique_ptr<GamepadMapper> gamepad_;
#ifdef __EMSCRIPTEN__
  BrowserTextEntry textEntry_;
#endif
  bool showHelp_ = false;
  bool shown_ = false;  // a frame of the game has been drawn
  FramePacer pacer_{now, sleepFor};
  FrameTimer timer_;
  FrameSplit split_;  // the last frame's, added when the next one starts
  double swapStart_ = 0.0;
  double last_ = 0.0;
  int frame_ = 0;
};

#ifdef __EMSCRIPTEN__
// In a page the browser calls a frame at every display refresh; the game's
// own frame rate is kept by letting refreshes pass: a frame is due every
// 1/rate seconds and runs at the first refresh at most 10 ms before that,
// so 40 a second on a 60 Hz display runs two refreshes of three.
struct BrowserLoop {
  LoopRun run;
  double due = 0.0;
  BrowserLoop(platform::Engine& engine, const WindowLoopOptions& options) : run(engine, options) {}

  bool isDue() {
    const int rate = run.pacedFrameRate();
    if (rate <= 0) return true;
    const double t = now(), period = 1.0 / double(rate);
    constexpr double kEarliest = 0.010;
    if (t < due - kEarliest) return false;
    due = t - due > period ? t + period : due + period;  // a stall starts the count afresh
    return true;
  }

  static void frame(void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    if (!loop->isDue()) return;
    std::string error;
    if (loop->run.frame(error)) return;
    if (!error.empty())
      std::cerr << "sniper: " << error << "\n";
    else
      loop->run.finish();
    emscripten_cancel_main_loop();
    sniper_loop_ended(error.empty() ? 0 : 1);
  }
};
#endif

}  // namespace

int WindowLoop::run(platform::Engine& engine, const WindowLoopOptions& options, std::string& error) {
#ifdef __EMSCRIPTEN__
  // A page must hand the browser back its thread after every frame: from
  // here on the browser calls the frames, and run() does not return (the
  // caller's frames stay as they are, so the engine it was given lives on).
  WindowLoopOptions paced = options;
  paced.unpaced = true;
  auto* loop = new BrowserLoop(engine, paced);
  if (!loop->run.open(error)) {
    delete loop;
    return 1;
  }
  emscripten_set_main_loop_arg(&BrowserLoop::frame, loop, 0, 1);
  return 0;
#else
  LoopRun loop(engine, options);
  if (!loop.open(error)) return 1;
  while (loop.frame(error)) {
  }
  if (!error.empty()) return 1;
  loop.finish();
  return 0;
#endif
}

int runWindow(platform::Engine& engine, const WindowLoopOptions& options) {
  std::string error;
  const int code = WindowLoop::run(engine, options, error);
  if (code != 0) std::cerr << "sniper: " << error << "\n";
  return code;
}

}  // namespace render
