// Renders scenes into pictures without showing anything: a hidden window
// for the GL context (SDL's offscreen driver or Xvfb work too), a Renderer
// and a full-size target read back into a PixelImage. Used by screenshots
// and the reference-image tests. Depends on Window, Renderer, RenderTarget.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/ui/PixelImage.h"
#include "render/gl/RenderTarget.h"
#include "render/frame/Renderer.h"
#include "render/window/Window.h"

namespace platform {
class Scene;
}

namespace render {

class OffscreenRenderer {
 public:
  // nullptr with a message when no GL context can be had.
  static std::unique_ptr<OffscreenRenderer> create(const std::string& dataDir, std::string& error);
  ~OffscreenRenderer();

  // `overlays`: layers of the window's own drawn over the frame (DesktopOverlay).
  PixelImage draw(platform::Scene* scene, int qualityLevel, glm::ivec2 size, float time = 0,
                  const std::vector<UiLayer>& overlays = {});
  Renderer& renderer() { return *renderer_; }
  const FrameInfo& lastFrame() const { return last_; }
  const std::string& glRenderer() const { return window_->renderer(); }

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  RenderTarget target_;
  FrameInfo last_;
};

}  // namespace render
