// A picture of the 2D layer: a named sprite (or a flat rectangle when the
// name is empty) tinted by `color`, drawn inside the object's UiRect and cut
// down to `fillAmount` by `fillMethod` (gauges, health bars).
// Depends on the scene core only.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Image : public Component {
  SNIPER_COMPONENT(Image)
 public:
  enum FillMethod { kHorizontal = 0, kVertical = 1, kRadial90 = 2, kRadial180 = 3, kRadial360 = 4 };

  std::string sprite;
  Vec4 color{1, 1, 1, 1};
  float fillAmount = 1;  // 0..1; horizontal fills from the left, vertical from the bottom
  int fillMethod = kHorizontal;
  bool preserveAspect = false;
  // With preserveAspect: the rest of the rectangle takes the colour of the
  // picture's edge, as if the picture reached out to it (a round scope
  // picture with its black surround at every screen shape).
  bool extendEdges = false;
  // With preserveAspect: the picture grows until it covers the whole
  // rectangle and what reaches past it is cut off (a backdrop that keeps its
  // proportions at every screen shape, portrait too).
  bool cropToFill = false;
  // The point of the picture (0..1 from its lower left) a crop keeps as
  // near the middle of the rectangle as the picture's edges allow.
  Vec2 cropFocus{0.5f, 0.5f};
  // Whether the image catches pointer presses (and so covers what lies
  // below it); see UiHitTest.
  bool raycastTarget = true;

  // Clamps to 0..1, as the widget does; a value written straight into the
  // field (scene file, console) is clamped when the renderer reads shownFill().
  void setFillAmount(float amount);
  float shownFill() const;

  void awake() override;
};

}  // namespace platform
