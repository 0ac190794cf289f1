/*
 * Runs the engine forward, draws its scene offscreen and saves the picture as a PNG. The command
 * line entry fills the options and calls write, which calls capture and then saves; the first
 * failure stops the chain and its message travels back through the error string.
 */
#include "render/frame/Screenshot.h"

#include <iostream>

#include "platform/Engine.h"
#include "render/frame/OffscreenRenderer.h"

namespace render {

namespace {
constexpr int kMaxSide = 8192;
}

bool Screenshot::capture(platform::Engine& engine, const ScreenshotOptions& options, PixelImage& out, std::string& error) {
  // Checked before anything is created or run, so a refused request leaves the engine where it
  // was.
  if (options.width < 1 || options.height < 1 || options.width > kMaxSide || options.height > kMaxSide) {
    error = "screenshot size must be 1 to " + std::to_string(kMaxSide) + " pixels each way, not " +
            std::to_string(options.width) + "x" + std::to_string(options.height);
    return false;
  }
  if (options.frames < 0) {
    error = "the number of frames cannot be negative";
    return false;
  }
  // Created before the frames are run, so a renderer that cannot be set up fails without advancing
  // the engine.
  auto offscreen = OffscreenRenderer::create(engine.dataDir(), error);
  if (!offscreen) return false;
  // Zero frames is allowed and pictures the scene as it stands.
  engine.frames(options.frames);
  if (!engine.fatalError().empty()) {
    error = engine.fatalError();
    return false;
  }
  out = offscreen->draw(engine.scene(), engine.app().qualityLevel, {options.width, options.height},
                        float(engine.time().time));
  // An empty picture is the only sign of failure from draw, which takes no error string, so the
  // message is made here.
  if (out.empty()) {
    error = "the GL driver could not make a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " offscreen picture";
    return false;
  }
  return true;
}

bool Screenshot::write(platform::Engine& engine, const std::string& file, const ScreenshotOptions& options,
                       std::string& error) {
  PixelImage picture;
  if (!capture(engine, options, picture, error)) return false;
  return picture.savePng(file, error);
}

int runScreenshot(platform::Engine& engine, const std::string& file, int frames, int width, int height) {
  std::string error;
  ScreenshotOptions options;
  options.frames = frames;
  options.width = width;
  options.height = height;
  if (!Screenshot::write(engine, file, options, error)) {
    std::cerr << "sniper: screenshot failed: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace render
