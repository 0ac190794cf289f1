// The sniper executable: installs the window when this build has one, then
// hands the command line to the app folder.
#include "app/CommandLine.h"
#include "app/WindowBackend.h"

#ifdef SNIPER_HAVE_WINDOW
#include "render/Screenshot.h"
#include "render/WindowLoop.h"

namespace {
void installWindow() {
  app::WindowBackend& b = app::WindowBackend::installed();
  b.run = [](platform::Engine& engine, const app::WindowRequest& r, std::string& error) {
    render::WindowLoopOptions o;
    o.window.width = r.width;
    o.window.height = r.height;
    o.maxFrames = r.maxFrames;
    o.reportFrameTimes = r.reportFrameTimes;
    return render::WindowLoop::run(engine, o, error);
  };
  b.screenshot = [](platform::Engine& engine, const std::string& file, int frames, int width, int height,
                    std::string& error) {
    render::ScreenshotOptions o;
    o.frames = frames;
    o.width = width;
    o.height = height;
    return render::Screenshot::write(engine, file, o, error);
  };
}
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef SNIPER_HAVE_WINDOW
  installWindow();
#endif
  return app::runCommandLine(argc, argv);
}
