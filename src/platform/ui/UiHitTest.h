// Which widget a pointer press at a point of the 2D layer goes to.
// Elements are searched from the top down: screen canvases in reverse draw
// order (Canvas::inDrawOrder), and inside a canvas later siblings over
// earlier ones and children over their parent. The topmost element under
// the point that catches presses (an Image with raycastTarget, or a Button,
// Slider or Scrollbar itself) takes the press; the press goes to the nearest
// control on it or above it. A control that is not interactable, or an
// image with no control above it (a panel background), swallows the press,
// so nothing under a covering panel is reached. A panel fading out after
// hide() (AnimatedPanel) takes no presses, nor does anything on it.
// Depends on the scene core and the ui widgets only.
#pragma once

#include "platform/math/Math.h"

namespace platform {

class Scene;
class SceneObject;

// The topmost element under the point that catches presses, or nullptr.
SceneObject* elementAt(const Scene& scene, Vec2 point, Vec2 canvasSize);
// The object of the active interactable Button, Slider or Scrollbar that
// takes a press at the point, or nullptr when none does.
SceneObject* hitTest(const Scene& scene, Vec2 point, Vec2 canvasSize);

}  // namespace platform
