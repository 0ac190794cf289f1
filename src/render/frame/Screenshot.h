// `sniper --screenshot FILE`: run the engine some frames (fixed 1/40 s
// each, so the picture is the same on every run), draw its scene offscreen
// at the engine's quality level and write a PNG. Depends on
// OffscreenRenderer and the engine.
#pragma once

#include <string>

#include "render/ui/PixelImage.h"

namespace platform {
class Engine;
}

namespace render {

struct ScreenshotOptions {
  int frames = 0;  // frames to run before the picture is taken
  int width = 1280;
  int height = 720;
};

class Screenshot {
 public:
  // False with a message (no GL context, a size out of range) and nothing written.
  static bool capture(platform::Engine& engine, const ScreenshotOptions& options, PixelImage& out, std::string& error);
  static bool write(platform::Engine& engine, const std::string& file, const ScreenshotOptions& options,
                    std::string& error);
};

// For the command line: 0 when the file was written, otherwise 1 with the
// reason on stderr.
int runScreenshot(platform::Engine& engine, const std::string& file, int frames, int width = 1280, int height = 720);

}  // namespace render
