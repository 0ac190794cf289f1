#include "render/window/TextEntry.h"

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"

namespace render {

namespace {

// The outermost canvas above the object: a canvas inside another is laid out as part of it.
const platform::Canvas* rootCanvas(const platform::SceneObject& object) {
  const platform::Canvas* found = nullptr;
  for (const platform::SceneObject* o = &object; o; o = o->parent())
    if (const auto* c = o->getComponent<platform::Canvas>()) found = c;
  return found;
}

}  // namespace

std::vector<TextEntry::Field> TextEntry::fields(const platform::Scene& scene, platform::Vec2 screen) {
  std::vector<Field> found;
  for (platform::InputField* f : scene.componentsOfType<platform::InputField>()) {
    if (!f->isActiveAndEnabled() || !f->interactable) continue;
    const auto* ui = f->object().getComponent<platform::UiRect>();
    const platform::Canvas* canvas = rootCanvas(f->object());
    if (!ui || !canvas || !canvas->onScreen()) continue;
    const float scale = canvas->scaleFactor(screen);
    const platform::Rect r = ui->screenRect(canvas->canvasSize(screen));
    // Canvas units grow upwards from the lower left; the screen's pixels downwards from the upper left.
    found.push_back({f->object().path(), {r.min.x * scale, screen.y - r.max.y * scale},
                     {r.width() * scale, r.height() * scale}, f->text, f->focused()});
  }
  return found;
}

bool TextEntry::replaceText(platform::Engine& engine, const std::string& value) {
  platform::Scene* scene = engine.scene();
  if (!scene) return false;
  for (platform::InputField* f : scene->componentsOfType<platform::InputField>()) {
    if (!f->focused()) continue;
    f->text.clear();
    engine.input().typeText(value);
    return true;
  }
  return false;
}

}  // namespace render
