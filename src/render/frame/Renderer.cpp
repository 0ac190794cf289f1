#include "render/frame/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "platform/view/Effect.h"
#include "platform/view/Environment.h"
#include "platform/view/Figure.h"
#include "platform/view/Shape.h"
#include "render/scene/CameraView.h"
#include "render/scene/ScenePainter.h"
#include "render/scene/ViewMask.h"

namespace render {

std::unique_ptr<Renderer> Renderer::create(const std::string& dataDir, std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->font_ = Font::loadDefault(error);
  if (!r->font_) return nullptr;
  r->sprites_ = SpriteLibrary(dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / "sprites").string());
  r->painter_ = std::make_unique<UiPainter>(*r->font_, r->sprites_);
  r->ui_ = UiRenderer::create(r->sprites_, error);
  if (!r->ui_) return nullptr;
  r->scene_ = SceneRenderer::create(error);
  if (!r->scene_) return nullptr;
  r->mask_ = ViewMaskRenderer::create(error);
  if (!r->mask_) return nullptr;
  r->weather_ = WeatherRenderer::create(error);
  if (!r->weather_) return nullptr;
  r->look_ = ScopeLook::create(error);
  if (!r->look_) return nullptr;
  r->scopePass_ = std::make_unique<ScopePass>();
  return r;
}

Renderer::~Renderer() = default;

FrameInfo Renderer::render(platform::Scene* scene, int qualityLevel, GLuint target, glm::ivec2 size, float time) {
  FrameInfo info;
  size = glm::max(size, glm::ivec2(1));
  RenderQuality quality = RenderQuality::forLevel(qualityLevel);
  quality.resolutionScale = RenderQuality::viewScale(quality.resolutionScale,
                                                     scene ? scene->engine().app().renderScale : 0.0f, size.x, size.y);
  glm::ivec2 viewSize = glm::max(glm::ivec2(glm::round(glm::vec2(size) * quality.resolutionScale)), glm::ivec2(1));
  // A full-size, single-sampled view is drawn straight into the target: a
  // copy of the whole picture costs a software rasteriser as much as a pass.
  // So is a view with nothing 3D in it (menus), whose cameras only clear.
  // The scope's look at the hour (ScopeLook) is laid on as the view is copied
  // through the scope's window, so a view that needs it is never direct.
  layers_.clear();
  if (scene) layers_ = painter_->paint(*scene, glm::vec2(size));
  const platform::Environment* env = scene ? platform::Environment::current(*scene) : nullptr;
  const bool has3d = scene && holds3dParts(*scene);
  // The view and the scope's picture in one pass, from a single-sampled view.
  std::optional<ScopePass::Plan> scope;
  if (has3d && quality.samples == 0) scope = ScopePass::plan(layers_, size, sprites_);
  std::vector<glm::vec2> window = scope ? std::vector<glm::vec2>() : ViewMask::window(layers_, glm::vec2(size));
  const bool scopeLook = !window.empty() && ScopeLook::wanted(env);
  const bool direct = ((viewSize == size && quality.samples == 0) || !has3d) && !scopeLook && !scope;
  if (direct) viewSize = size;
  if (!direct && !view_.ensure(viewSize.x, viewSize.y, quality.samples)) {
    quality.samples = 0;  // the driver would not multisample this size
    view_.ensure(viewSize.x, viewSize.y, 0);
  }

  mask_->upload(ViewMask::build(layers_, glm::vec2(size)));
  mask_->uploadWindow(direct ? std::vector<glm::vec2>() : window);

  if (direct) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
  } else {
    view_.bind();
  }
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Through the scope only the lens shows the view: the cameras draw no further.
  glm::ivec4 shown{0, 0, viewSize.x, viewSize.y};
  if (scope) shown = ScopePass::boundsIn(scope->lens, viewSize);
  if (scene) drawCameras(*scene, quality, viewSize, shown, time, info);
  if (scope) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    scopePass_->draw(*scope, view_.colorTexture(), quality.smoothUpscale, ui_->spriteTexture(scope->picture->sprite),
                     *look_, env, time);
  } else if (!direct) {
    present(target, size, quality, scopeLook ? &look_->use(env, time) : nullptr);
  }

  glViewport(0, 0, size.x, size.y);
  drawScreenLayers(scope ? &*scope : nullptr, info);
  return info;
}

void Renderer::drawScreenLayers(const ScopePass::Plan* scope, FrameInfo& info) {
  for (const UiLayer& layer : layers_) {
    if (layer.world) continue;
    ++info.uiLayers;
    if (!scope || scope->layer != &layer) {
      ui_->drawScreenLayer(layer);
      continue;
    }
    // The pass drew the picture; what lies under it is drawn the old way in its box.
    if (scope->picture->firstIndex > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(scope->under.x, scope->under.y, scope->under.z, scope->under.w);
      ui_->drawScreenLayer(layer, 0, scope->picture->indexEnd);
      glDisable(GL_SCISSOR_TEST);
    }
    ui_->drawScreenLayer(layer, scope->picture->indexEnd);
  }
}

void Renderer::drawOverlay(const UiLayer& layer, GLuint target, glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size.x, size.y);
  ui_->drawScreenLayer(layer);
}

void Renderer::drawCameras(platform::Scene& scene, const RenderQuality& quality, glm::ivec2 viewSize,
                           glm::ivec4 shown, float time, FrameInfo& info) {
  bool first = true;
  for (platform::Camera* camera : platform::Camera::active(scene)) {
    const platform::Vec4 vp = glm::clamp(camera->viewport, platform::Vec4(0), platform::Vec4(1));
    const int x = int(std::lround(vp.x * float(viewSize.x))), y = int(std::lround(vp.y * float(viewSize.y)));
    const int w = std::min(int(std::lround(vp.z * float(viewSize.x))), viewSize.x - x);
    const int h = std::min(int(std::lround(vp.w * float(viewSize.y))), viewSize.y - y);
    if (w <= 0 || h <= 0) continue;
    camera->aspect = float(w) / float(h);
    glViewport(x, y, w, h);
    // The camera's viewport, cut to what is shown of the view.
    const int sx = std::max(x, shown.x), sy = std::max(y, shown.y);
    glScissor(sx, sy, std::max(std::min(x + w, shown.x + shown.z) - sx, 0), std::max(std::min(y + h, shown.y + shown.w) - sy, 0));
    glEnable(GL_SCISSOR_TEST);
    // The hour's sky, where the scene has one, fills what the camera clears.
    const platform::Environment* env = platform::Environment::current(scene);
    const platform::Vec4 c = env ? platform::Vec4(platform::Vec3(env->horizon), camera->clearColor.a) : camera->clearColor;
    // The weather falls in the views that clear the sky, not again in an overlay's.
    const bool ownView = first || c.a > 0.0f;
    if (ownView) {
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    first = false;
    mask_->draw(viewSize);

    const CameraView view = CameraView::of(*camera, camera->aspect);
    ScenePainter::collect(scene, *camera, view, quality, list_);
    info.drawCalls += scene_->draw(list_, view, quality, time);
    if (ownView) info.drawCalls += weather_->draw(list_, view, time);
    info.parts += list_.size();
    for (const UiLayer& layer : layers_)
      if (layer.world && camera->drawsLayer(layer.canvas->object().layer())) ui_->drawWorldLayer(layer, view.viewProjection);
    ++info.cameras;
  }
  glDisable(GL_SCISSOR_TEST);
}

bool Renderer::holds3dParts(const platform::Scene& scene) {
  return !scene.componentsOfType<platform::Shape>().empty() || !scene.componentsOfType<platform::Figure>().empty() ||
         !scene.componentsOfType<platform::Effect>().empty();
}

void Renderer::present(GLuint target, glm::ivec2 size, const RenderQuality& quality, ShaderProgram* look) {
  if (quality.samples > 0) {
    // A multisampled picture must be resolved at its own size before it can be scaled.
    resolved_.ensure(view_.width(), view_.height(), 0);
    view_.blitTo(resolved_.framebuffer(), view_.width(), view_.height());
    resolved_.blitTo(target, size.x, size.y, quality.smoothUpscale);
  } else if (mask_->hasWindow() && view_.colorTexture()) {
    // Only the window shows the view; the ring is drawn solid over the rest.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    mask_->copyThroughWindow(view_.colorTexture(), quality.smoothUpscale, look);
  } else {
    view_.blitTo(target, size.x, size.y, quality.smoothUpscale);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace render
