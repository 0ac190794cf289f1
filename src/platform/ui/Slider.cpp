/*
 * Holds a number within a range and notifies bindings when it changes. Player input, code and
 * normalized positions all pass through setValue(), which relies on constrain(); only awake()
 * stores the result without an event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Slider, "Slider", [](auto& t) {
  t.field("minValue", &Slider::minValue);
  t.field("maxValue", &Slider::maxValue);
  t.field("value", &Slider::value);
  t.field("wholeNumbers", &Slider::wholeNumbers);
  t.field("interactable", &Slider::interactable);
  t.field("onValueChanged", &Slider::onValueChanged);
  t.field("direction", &Slider::direction);
  t.operation("SetValue", &Slider::setValue);
})

float Slider::constrain(float v) const {
  // NaN yields the current value, so setValue() sees no change.
  if (std::isnan(v)) return value;
  // std::clamp needs lo <= hi, and the limits may be given in reverse.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  v = constrain(v);
  if (v == value) return;
  value = v;
  invokeAll(scene(), onValueChanged, text::formatFloat(value));
}

bool Slider::slide(float v) {
  if (!slidable()) return false;
  setValue(v);
  return true;
}

float Slider::normalizedValue() const {
  // Avoids dividing by zero. Reversed limits still work: from 10 to 0, value 2.5 gives -7.5 / -10
  // = 0.75.
  if (maxValue == minValue) return 0.0f;
  return math::clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(math::lerp(minValue, maxValue, math::clamp01(t))); }

void Slider::awake() { value = constrain(value); }

}  // namespace platform
