/*
 * Lays out an element by walking up to the nearest ancestor with a Canvas or UiRect, working out
 * that ancestor's rectangle first and placing the element inside it. Nothing is cached, so each
 * call repeats the whole chain.
 */
#include "platform/ui/UiRect.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiStack.h"

namespace platform {

SNIPER_DEFINE_TYPE(UiRect, "UiRect", [](auto& t) {
  t.field("anchorMin", &UiRect::anchorMin);
  t.field("anchorMax", &UiRect::anchorMax);
  t.field("pivot", &UiRect::pivot);
  t.field("position", &UiRect::position);
  t.field("size", &UiRect::size);
})

// Under a UiStack: down by the active siblings before this one.
Vec2 UiRect::stackOffset() const {
  const SceneObject* parent = object().parent();
  const UiStack* stack = parent ? parent->getComponent<UiStack>() : nullptr;
  if (!stack) return {0, 0};
  float down = 0;
  // With two active siblings 40 and 60 high and a spacing of 8, the third element moves down 40 +
  // 8 + 60 + 8 = 116. A sibling without a UiRect adds nothing, not even the spacing.
  for (size_t i = 0; i < parent->childCount(); ++i) {
    const SceneObject* sibling = parent->child(i);
    if (sibling == &object()) break;
    if (!sibling->activeSelf()) continue;
    if (const UiRect* r = sibling->getComponent<UiRect>()) down += r->size.y + stack->spacing;
  }
  return {0, -down};
}

Rect UiRect::rectIn(const Rect& parent) const {
  const Vec2 parentSize = parent.size();
  const Vec2 regionMin = parent.min + anchorMin * parentSize;
  const Vec2 regionMax = parent.min + anchorMax * parentSize;
  const Vec2 ownSize = (regionMax - regionMin) + size;
  // In a parent from (0, 0) to (800, 600), anchors at 0.5, size (100, 100), pivot (0, 0) and
  // position (10, 20) give min (410, 320) and max (510, 420).
  const Vec2 pivotPoint = regionMin + (regionMax - regionMin) * pivot + position + stackOffset();
  Rect r;
  r.min = pivotPoint - pivot * ownSize;
  r.max = r.min + ownSize;
  return r;
}

Rect UiRect::screenRect(Vec2 canvasSize) const {
  const Rect whole{{0, 0}, canvasSize};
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
