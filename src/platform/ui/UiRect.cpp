/*
 * Turns anchors, pivot, position and size into a rectangle, recursing through laid-out ancestors
 * until the full canvas is reached. Nothing is cached, so field changes count at the next call.
 */
#include "platform/ui/UiRect.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace platform {

SNIPER_DEFINE_TYPE(UiRect, "UiRect", [](auto& t) {
  t.field("anchorMin", &UiRect::anchorMin);
  t.field("anchorMax", &UiRect::anchorMax);
  t.field("pivot", &UiRect::pivot);
  t.field("position", &UiRect::position);
  t.field("size", &UiRect::size);
})

Rect UiRect::rectIn(const Rect& parent) const {
  const Vec2 parentSize = parent.size();
  const Vec2 regionMin = parent.min + anchorMin * parentSize;
  const Vec2 regionMax = parent.min + anchorMax * parentSize;
  const Vec2 ownSize = (regionMax - regionMin) + size;
  // The pivot is used twice, here within the anchor region and below within the element. On a
  // 1280x720 parent, the defaults put this point at (640, 360) and the rectangle at (590, 310) to
  // (690, 410).
  const Vec2 pivotPoint = regionMin + (regionMax - regionMin) * pivot + position;
  Rect r;
  r.min = pivotPoint - pivot * ownSize;
  r.max = r.min + ownSize;
  return r;
}

Rect UiRect::screenRect(Vec2 canvasSize) const {
  const Rect whole{{0, 0}, canvasSize};
  // An object holding a Canvas fills it, whatever its own layout fields say.
  if (object().getComponent<Canvas>()) return whole;
  // The nearest ancestor that is laid out (or is the canvas) is the parent;
  // plain grouping objects in between do not count.
  for (const SceneObject* o = object().parent(); o; o = o->parent()) {
    if (o->getComponent<Canvas>()) return rectIn(whole);
    if (const UiRect* up = o->getComponent<UiRect>()) return rectIn(up->screenRect(canvasSize));
  }
  return rectIn(whole);
}

}  // namespace platform
