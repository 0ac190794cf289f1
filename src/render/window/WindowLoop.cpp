#include "render/window/WindowLoop.h"

#include <SDL.h>

#include <iostream>

#include "platform/Engine.h"
#include "render/audio/AudioOutput.h"
#include "render/ui/DesktopOverlay.h"
#include "render/ui/GameIcon.h"
#include "render/window/FrameTimer.h"
#include "render/window/GamepadMapper.h"
#include "render/window/InputMapper.h"
#include "render/window/MemoryUse.h"
#include "render/window/QuietStderr.h"
#include "render/frame/Renderer.h"

namespace render {

namespace {

constexpr int kIconSize = 64;

double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Sleeps off what is left of the frame the game asked for.
void pace(double frameStart, int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const double wanted = 1.0 / double(targetFrameRate);
  double left = wanted - (now() - frameStart);
  if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000.0));
  while (now() - frameStart < wanted) {
  }
}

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

}  // namespace

int WindowLoop::run(platform::Engine& engine, const WindowLoopOptions& options, std::string& error) {
  auto window = Window::open(options.window, error);
  if (!window) return 1;
  // Large enough for a high-density task bar; painted in a few milliseconds.
  window->setIcon(GameIcon::paint(kIconSize));
  auto renderer = Renderer::create(engine.dataDir(), error);
  if (!renderer) return 1;
  AudioOutput audio(engine.dataDir());
  if (!audio.open() && !audio.problem().empty()) std::cerr << "sniper: " << audio.problem() << "; the game plays silently\n";
  InputMapper input(engine);
  ControllerSubsystem controllers;
  GamepadMapper gamepad(engine, input);
  bool showHelp = false;
  FrameTimer timer;

  double last = now();
  for (int frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
    const double start = now();
    const glm::ivec2 size = window->drawableSize();
    input.setScreen(size, pixelsPerWindowUnit(*window));
    if (options.beforeFrame) options.beforeFrame(frame, size);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (togglesFullscreen(event))
        window->setFullscreen(!window->fullscreen());
      else if (isKey(event, SDLK_F1) || (showHelp && isKey(event, SDLK_ESCAPE)))
        showHelp = !showHelp;
      else if (!gamepad.handle(event))
        input.handle(event);
    }
    if (input.quitRequested()) break;

    const double real = start - last;
    last = start;
    const float step = options.fixedStep || frame == 0 ? platform::Time::kHeadlessFrame : float(real);
    gamepad.frame(step);
    engine.frame(step);
    if (!engine.fatalError().empty()) {
      error = engine.fatalError();
      return 1;
    }
    if (engine.app().quitRequested) break;
    audio.pump(engine.services().audio);

    const platform::AppSettings& app = engine.app();
    if (app.screenNeverSleeps) SDL_DisableScreenSaver();
    window->setVsync(app.vSyncCount > 0);
    const double drawStart = now();
    window->makeCurrent();
    renderer->render(engine.scene(), app.qualityLevel, 0, size, float(engine.time().time));
    if (const auto focus = gamepad.focus())
      renderer->drawOverlay(DesktopOverlay::focusRing(focus->rect, focus->canvasSize), 0, size);
    if (showHelp) renderer->drawOverlay(DesktopOverlay::help(renderer->font(), platform::Vec2(size)), 0, size);
    if (options.afterDraw) options.afterDraw(frame, size);
    window->swap();
    if (frame == 0 && options.firstFrameShown) options.firstFrameShown();
    if (frame > 0) timer.add(real, now() - drawStart);
    const int frameRate = options.frameRate > 0 ? options.frameRate : app.targetFrameRate;
    if (!options.unpaced) pace(start, app.vSyncCount > 0 && options.frameRate <= 0 ? 0 : frameRate);
  }
  if (options.finished) {
    const glm::ivec2 size = window->windowedSize();
    options.finished({size.x, size.y, window->fullscreen()});
  }
  if (options.reportFrameTimes) std::cout << timer.report() << "\n" << MemoryUse::report() << "\n";
  window->makeCurrent();  // the renderer's GL objects go with this context
  return 0;
}

int runWindow(platform::Engine& engine, const WindowLoopOptions& options) {
  std::string error;
  const int code = WindowLoop::run(engine, options, error);
  if (code != 0) std::cerr << "sniper: " << error << "\n";
  return code;
}

}  // namespace render
