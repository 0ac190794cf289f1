// A push button of the 2D layer. A press (the console's "press", the
// window's pointer through UiHitTest) calls every binding of `onClick` in
// order, but only while the button is interactable and its object active in
// the hierarchy. The renderer tints the button's Image with shownColor().
// Depends on the scene core and ButtonBinding only.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/ui/ButtonBinding.h"

namespace platform {

class Button : public Component {
  SNIPER_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // While a pointer is held down on it (set by the window), for the pressed
  // look; not a scene field.
  bool held = false;

  // True when the press was taken (the bindings were called).
  bool press();
  bool pressable() const { return interactable && isActiveAndEnabled(); }
  const Vec4& shownColor() const { return interactable ? normalColor : disabledColor; }
  int presses() const { return presses_; }

 private:
  void Press() { press(); }
  int presses_ = 0;
};

}  // namespace platform
