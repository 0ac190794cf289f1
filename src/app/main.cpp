// The sniper executable: installs the window when this build has one, then
// hands the command line to the app folder. With SNIPER_TIMING=1 in the
// environment it reports on stderr how long start-up took: from main to the
// game being ready, and to the first frame drawn (a screenshot's picture
// counts as drawn once it is read back, before the PNG is written).
// Built for a browser it also installs the page's ways (BrowserPage) and
// finds the scenes where the page's preloaded data puts them.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/WindowBackend.h"

#ifdef __EMSCRIPTEN__
#include "app/browser/BrowserPage.h"
#endif

#ifdef SNIPER_HAVE_WINDOW
#include "render/window/MemoryUse.h"
#include "render/ui/PixelImage.h"
#include "render/frame/Screenshot.h"
#include "render/window/Window.h"
#include "render/window/WindowLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point mainStarted;

bool timingAsked() {
  const char* v = std::getenv("SNIPER_TIMING");
  return v && std::string(v) == "1";
}

double msSinceMain() { return std::chrono::duration<double, std::milli>(Clock::now() - mainStarted).count(); }

void reportStartup(double gameReadyMs) {
  if (!timingAsked()) return;
  std::cerr << "sniper: start-up: game ready " << int(gameReadyMs) << " ms, first frame drawn " << int(msSinceMain())
            << " ms after main; " << render::MemoryUse::report() << "\n";
}

#if defined(__GLIBC__)
constexpr int kWindowTrimThreshold = 8 << 20;
#endif

void installWindow() {
  app::WindowBackend& b = app::WindowBackend::installed();
  b.run = [](platform::Engine& engine, const app::WindowRequest& r, std::string& error) {
    const double ready = msSinceMain();
    render::WindowLoopOptions o;
    o.window.width = r.width;
    o.window.height = r.height;
    o.maxFrames = r.maxFrames;
    o.reportFrameTimes = r.reportFrameTimes;
    o.window.fullscreen = r.fullscreen;
    o.frameRate = r.frameRate;
#ifndef __EMSCRIPTEN__
    // In a page these would outlive the request: run() hands the thread to the
    // browser and the caller's stack is reused, so a call back into it at the
    // game's end (quit) would reach freed memory. A page has no window to remember.
    if (r.finished) o.finished = [&r](const render::WindowState& s) { r.finished(s.width, s.height, s.fullscreen); };
#endif
    o.firstFrameShown = [ready] {
      reportStartup(ready);
#ifdef __EMSCRIPTEN__
      app::BrowserPage::firstFrameShown();
#endif
    };
#ifdef __EMSCRIPTEN__
    o.mayDraw = app::BrowserPage::mayDraw;
    o.mayRunFrame = app::BrowserPage::mayRunFrame;
#endif
#ifndef __EMSCRIPTEN__
    if (r.betweenFrames) o.beforeFrame = [&r](int, glm::ivec2) { r.betweenFrames(); };
#endif
#if defined(__GLIBC__)
    // The software rasteriser takes and frees a few megabytes every frame.
    // Under the small threshold set in main each frame handed them back and
    // faulted them in again (1,100 page faults, 4-5 ms a frame); a window's
    // frames keep them, at a megabyte or two of peak memory.
    mallopt(M_TRIM_THRESHOLD, kWindowTrimThreshold);
#endif
    return render::WindowLoop::run(engine, o, error);
  };
  b.noDisplay = [] { return render::Window::noDisplayReason(); };
  b.screenshot = [](platform::Engine& engine, const std::string& file, int frames, int width, int height,
                    std::string& error) {
    const double ready = msSinceMain();
    render::ScreenshotOptions o;
    o.frames = frames;
    o.width = width;
    o.height = height;
    render::PixelImage picture;
    if (!render::Screenshot::capture(engine, o, picture, error)) return false;
    reportStartup(ready);
    return picture.savePng(file, error);
  };
}

}  // namespace
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // glibc otherwise raises its trim and mmap thresholds as big blocks come
  // and go (each scene load), and then keeps freed memory resident.
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
#ifdef __EMSCRIPTEN__
  // Where the page's data package holds the scenes (see cmake/WebDependencies.cmake).
  ::setenv("SNIPER_DATA", "/sniper/scenes", 0);
  app::BrowserPage::install();
#endif
#ifdef SNIPER_HAVE_WINDOW
  mainStarted = Clock::now();
  installWindow();
#endif
  return app::runCommandLine(argc, argv);
}
