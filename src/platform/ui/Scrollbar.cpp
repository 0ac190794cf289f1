/*
 * Keeps the handle's position and size within 0..1 and reports changes of position to the bound
 * operations.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Scrollbar, "Scrollbar", [](auto& t) {
  t.field("value", &Scrollbar::value);
  t.field("size", &Scrollbar::size);
  t.field("direction", &Scrollbar::direction);
  t.field("interactable", &Scrollbar::interactable);
  t.field("onValueChanged", &Scrollbar::onValueChanged);
  t.operation("SetValue", &Scrollbar::setValue);
})

void Scrollbar::setValue(float v) {
  if (std::isnan(v)) return;
  v = math::clamp01(v);
  // Ends the loop when a binding sets the same value again; setValue(1.4) on a bar already at 1
  // fires nothing.
  if (v == value) return;
  value = v;
  invokeAll(scene(), onValueChanged, text::formatFloat(value));
}

bool Scrollbar::scroll(float v) {
  if (!scrollable()) return false;
  setValue(v);
  return true;
}

// Writes the fields directly rather than through setValue(), so loading fires no event.
void Scrollbar::awake() {
  value = std::isnan(value) ? 0.0f : math::clamp01(value);
  size = std::isnan(size) ? 0.0f : math::clamp01(size);
}

}  // namespace platform
