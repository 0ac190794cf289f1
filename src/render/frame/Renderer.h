// Draws one frame of a scene: every active camera in depth order into its
// viewport (the 3D view at the quality's resolution scale, or the player's
// render scale, AppSettings::renderScale: RenderQuality::viewScale), world canvases
// inside the cameras that see their layer, then the screen canvases over
// the whole frame at full resolution. A camera whose clear colour has alpha
// 0 keeps what the cameras below it drew (only depth is cleared), so an
// overlay camera can draw a rifle over the view. What solid pictures of the
// screen layers hide (a scope's ring) is masked out of every camera's depth
// first, so the 3D view is shaded only where it shows. A scope's picture
// that fills the screen is drawn with the view in one pass (ScopePass)
// where it can be. Sets each camera's
// `aspect` to its viewport's shape. Needs a current GL context (Window).
// Depends on the render pieces and the platform view and ui components.
#pragma once

#include "render/gl/GlHeaders.h"

#include <memory>
#include <string>
#include <vector>

#include "render/text/Font.h"
#include "render/frame/RenderQuality.h"
#include "render/gl/RenderTarget.h"
#include "render/scene/SceneDrawList.h"
#include "render/scene/SceneRenderer.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiPainter.h"
#include "render/ui/UiRenderer.h"
#include "render/scene/ViewMaskRenderer.h"
#include "render/scene/WeatherRenderer.h"
#include "render/frame/ScopeLook.h"
#include "render/frame/ScopePass.h"

namespace platform {
class Scene;
}

namespace render {

struct FrameInfo {
  int cameras = 0;
  int drawCalls = 0;
  size_t parts = 0;  // 3D parts drawn over all cameras
  int uiLayers = 0;
};

class Renderer {
 public:
  // Sprites are looked up in dataDir/sprites. nullptr with a message when
  // the font or a shader cannot be set up.
  static std::unique_ptr<Renderer> create(const std::string& dataDir, std::string& error);
  ~Renderer();

  // Draws into framebuffer `target` (0: the window) of `size` pixels.
  FrameInfo render(platform::Scene* scene, int qualityLevel, GLuint target, glm::ivec2 size, float time = 0);

  // Draws a layer of the window's own over the last frame in `target`.
  void drawOverlay(const UiLayer& layer, GLuint target, glm::ivec2 size);

  Font& font() { return *font_; }
  SpriteLibrary& sprites() { return sprites_; }
  // The layers of the last frame, as laid out for its screen size.
  const std::vector<UiLayer>& layers() const { return layers_; }

 private:
  Renderer() = default;
  // `shown`: the pixels of the view (x, y, width, height) that will be seen.
  void drawCameras(platform::Scene& scene, const RenderQuality& quality, glm::ivec2 viewSize, glm::ivec4 shown,
                   float time, FrameInfo& info);
  // `look`: the scope's look at the hour, laid on through its window (ScopeLook).
  void present(GLuint target, glm::ivec2 size, const RenderQuality& quality, ShaderProgram* look);
  void drawScreenLayers(const ScopePass::Plan* scope, FrameInfo& info);
  static bool holds3dParts(const platform::Scene& scene);

  std::unique_ptr<Font> font_;
  SpriteLibrary sprites_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ViewMaskRenderer> mask_;
  std::unique_ptr<WeatherRenderer> weather_;
  std::unique_ptr<ScopeLook> look_;
  std::unique_ptr<ScopePass> scopePass_;
  RenderTarget view_;
  RenderTarget resolved_;
  SceneDrawList list_;
  std::vector<UiLayer> layers_;
};

}  // namespace render
