// A scroll bar of the 2D layer: a handle of `size` (a share of the track)
// at `value` 0..1 along the track in `direction`. setValue clamps and, on a
// change, calls the `onValueChanged` bindings with the new value.
// Depends on the scene core and ButtonBinding only.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"
#include "platform/ui/ButtonBinding.h"

namespace platform {

class Scrollbar : public Component {
  SNIPER_COMPONENT(Scrollbar)
 public:
  float value = 0;
  float size = 0.2f;
  // 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
  int direction = 0;
  bool interactable = true;
  std::vector<ButtonBinding> onValueChanged;

  void setValue(float v);
  // As the player dragging the handle: false when not interactable or inactive.
  bool scroll(float v);
  bool scrollable() const { return interactable && isActiveAndEnabled(); }

  void awake() override;
};

}  // namespace platform
