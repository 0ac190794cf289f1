// The root of a 2D layer: everything under a Canvas object is drawn as
// user interface, laid out by UiRect in canvas units. The canvas is
// `referenceResolution` scaled to the screen (see scaleFactor). Canvases
// draw in order: camera canvases first, then screen overlays; within each,
// by sortingOrder, then in scene order. World canvases (renderMode 2) are
// placed in the 3D scene by their transform and take no pointer presses.
// Depends on the scene core only.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Canvas : public Component {
  SNIPER_COMPONENT(Canvas)
 public:
  enum RenderMode { kScreenOverlay = 0, kScreenCamera = 1, kWorld = 2 };

  int renderMode = kScreenOverlay;
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};

  // Screen pixels per canvas unit: the reference resolution scaled until its
  // shorter side (relative to the screen) fits, so the whole reference
  // rectangle is always on screen and a wider (21:9) or squarer (4:3)
  // screen only adds room, which the anchors hand out. A portrait screen
  // gets a canvas as wide as the reference and taller.
  float scaleFactor(Vec2 screenSize) const;
  // The canvas size in canvas units for a screen of this size.
  Vec2 canvasSize(Vec2 screenSize) const;
  bool onScreen() const { return renderMode != kWorld; }

  // Active, enabled root canvases (a canvas inside another is part of it)
  // in the order they are drawn; the last is on top.
  static std::vector<Canvas*> inDrawOrder(const Scene& scene);
};

}  // namespace platform
