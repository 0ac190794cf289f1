/*
 * Works out how many screen pixels one canvas unit covers and sorts root canvases from bottom to
 * top, nothing being cached between calls.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace platform {

SNIPER_DEFINE_TYPE(Canvas, "Canvas", [](auto& t) {
  t.field("renderMode", &Canvas::renderMode);
  t.field("sortingOrder", &Canvas::sortingOrder);
  t.field("referenceResolution", &Canvas::referenceResolution);
})

float Canvas::scaleFactor(Vec2 screenSize) const {
  // Guards the divisions here and in canvasSize(): a zero or negative size gives factor 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
    return 1.0f;
  // Reference 1280x720 on a 2560x1080 screen: min(2, 1.5) = 1.5, so the canvas is about 1707x720
  // units.
  return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

Vec2 Canvas::canvasSize(Vec2 screenSize) const { return screenSize / scaleFactor(screenSize); }

std::vector<Canvas*> Canvas::inDrawOrder(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (Canvas* c : scene.componentsOfType<Canvas>()) {
    // The search starts at the parent, since a canvas must not count as its own ancestor.
    const SceneObject* parent = c->object().parent();
    if (!parent || !parent->getComponentInParent<Canvas>()) roots.push_back(c);
  }
  // Stable: equal keys keep scene order, so a later canvas draws over an earlier one.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const int layerA = a->renderMode == kScreenOverlay ? 1 : 0, layerB = b->renderMode == kScreenOverlay ? 1 : 0;
    if (layerA != layerB) return layerA < layerB;
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

}  // namespace platform
