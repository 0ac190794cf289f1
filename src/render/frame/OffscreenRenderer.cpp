/*
 * Draws scenes into an off-screen target and reads the pixels back. create() opens the hidden
 * window first because the renderer needs its GL context; the window's 64 by 64 size does not
 * limit pictures, which use target_.
 */
#include "render/frame/OffscreenRenderer.h"

namespace render {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(const std::string& dataDir, std::string& error) {
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  WindowOptions options;
  options.visible = false;
  options.resizable = false;
  options.width = 64;
  options.height = 64;
  r->window_ = Window::open(options, error);
  if (!r->window_) return nullptr;
  r->renderer_ = Renderer::create(dataDir, error);
  if (!r->renderer_) return nullptr;
  return r;
}

// The GL objects go with the context they were made in.
OffscreenRenderer::~OffscreenRenderer() {
  // Runs before the members are destroyed, which happens in reverse order: target and renderer go
  // while the window still exists.
  if (window_) window_->makeCurrent();
}

PixelImage OffscreenRenderer::draw(platform::Scene* scene, int qualityLevel, glm::ivec2 size, float time,
                                   const std::vector<UiLayer>& overlays) {
  window_->makeCurrent();
  // A target that cannot be made gives an empty picture, and last_ keeps the previous frame's
  // data.
  if (!target_.ensure(size.x, size.y, 0)) return {};
  last_ = renderer_->render(scene, qualityLevel, target_.framebuffer(), size, time);
  for (const UiLayer& layer : overlays) renderer_->drawOverlay(layer, target_.framebuffer(), size);
  glFinish();
  return target_.read();
}

}  // namespace render
