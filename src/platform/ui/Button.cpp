/*
 * Registers the button's scene fields and its operation, and carries out a press, which counts
 * even when every binding in onClick is skipped.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Button, "Button", [](auto& t) {
  t.field("interactable", &Button::interactable);
  t.field("onClick", &Button::onClick);
  t.field("normalColor", &Button::normalColor);
  t.field("disabledColor", &Button::disabledColor);
  t.operation("Press", &Button::Press);
})

bool Button::press() {
  if (!pressable()) return false;
  ++presses_;
  invokeAll(scene(), onClick);
  return true;
}

}  // namespace platform
