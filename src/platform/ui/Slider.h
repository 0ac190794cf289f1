// A slider of the 2D layer: a value between minValue and maxValue, whole
// numbers only when asked. setValue clamps (and rounds) and, when the value
// changed, calls every binding of `onValueChanged` with the new value as its
// argument (a binding with its own argument passes that instead).
// Code may set the value of a slider that is not interactable; the player
// (slide(), through the window or the console) may not.
// Depends on the scene core and ButtonBinding only.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"
#include "platform/ui/ButtonBinding.h"

namespace platform {

class Slider : public Component {
  SNIPER_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<ButtonBinding> onValueChanged;
  // 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
  int direction = 0;

  void setValue(float v);
  // The value the slider would take for v: clamped, rounded when whole numbers.
  float constrain(float v) const;
  // As the player moving the handle: false when not interactable or inactive.
  bool slide(float v);
  // 0..1 along the track, for drawing the handle and mapping a pointer.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  bool slidable() const { return interactable && isActiveAndEnabled(); }

  // A value written straight into the field by the scene file is brought
  // into range quietly, without firing the event.
  void awake() override;
};

}  // namespace platform
