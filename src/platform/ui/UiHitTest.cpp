/*
 * Finds the element a pointer press lands on and the control that gets it. Both public queries
 * share one search: canvases are tried from the last drawn to the first, and within a canvas a
 * depth-first walk keeps the last element that contains the point. hitTest then climbs from that
 * element towards its canvas and stops at the first enabled control.
 */
#include "platform/ui/UiHitTest.h"

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace platform {

namespace {

template <class T>
bool hasEnabled(const SceneObject& o) {
  const T* c = o.getComponent<T>();
  return c && c->enabled();
}

bool isControl(const SceneObject& o) { return hasEnabled<Button>(o) || hasEnabled<Slider>(o) || hasEnabled<Scrollbar>(o); }

bool catchesPresses(const SceneObject& o) {
  if (isControl(o)) return true;
  const Image* image = o.getComponent<Image>();
  return image && image->enabled() && image->raycastTarget;
}

// The first enabled one of Button, Slider and Scrollbar decides, so an object with a disabled
// Button and an enabled Slider is judged by the Slider.
bool controlTakes(const SceneObject& o) {
  if (const Button* b = o.getComponent<Button>(); b && b->enabled()) return b->pressable();
  if (const Slider* s = o.getComponent<Slider>(); s && s->enabled()) return s->slidable();
  if (const Scrollbar* s = o.getComponent<Scrollbar>(); s && s->enabled()) return s->scrollable();
  return false;
}

// A panel asked to hide is on its way off while it fades: a press in those
// frames is meant for what lies under it, not for the closing panel.
bool fadingOut(const SceneObject& o) {
  const AnimatedPanel* panel = o.getComponent<AnimatedPanel>();
  return panel && panel->enabled() && !panel->visible() && panel->progress() > 0.0f;
}

// Depth first in drawing order: the last match found is the topmost.
void searchTopmost(SceneObject& o, Vec2 point, Vec2 canvasSize, SceneObject*& topmost) {
  // Returning here skips the whole subtree, so the children of a fading panel are not tested
  // either.
  if (!o.activeInHierarchy() || fadingOut(o)) return;
  if (const UiRect* r = o.getComponent<UiRect>(); r && catchesPresses(o) && r->screenRect(canvasSize).contains(point))
    topmost = &o;
  // Children are searched even when the parent misses the point, since a child may reach outside
  // its parent's rectangle.
  for (size_t i = 0; i < o.childCount(); ++i) searchTopmost(*o.child(i), point, canvasSize, topmost);
}

struct Hit {
  SceneObject* element = nullptr;
  const SceneObject* canvas = nullptr;
};

Hit topmostHit(const Scene& scene, Vec2 point, Vec2 canvasSize) {
  const std::vector<Canvas*> canvases = Canvas::inDrawOrder(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->onScreen()) continue;
    SceneObject* topmost = nullptr;
    searchTopmost((*it)->object(), point, canvasSize, topmost);
    if (topmost) return {topmost, &(*it)->object()};
  }
  return {};
}

}  // namespace

SceneObject* elementAt(const Scene& scene, Vec2 point, Vec2 canvasSize) {
  return topmostHit(scene, point, canvasSize).element;
}

SceneObject* hitTest(const Scene& scene, Vec2 point, Vec2 canvasSize) {
  const Hit hit = topmostHit(scene, point, canvasSize);
  for (SceneObject* o = hit.element; o; o = o->parent()) {
    // A control that refuses the press ends the climb, so an inert Slider inside a Button yields
    // nullptr, not the Button.
    if (isControl(*o)) return controlTakes(*o) ? o : nullptr;
    if (o == hit.canvas) break;
  }
  return nullptr;
}

}  // namespace platform
