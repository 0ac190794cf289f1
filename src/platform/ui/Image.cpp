/*
 * Registers the picture's fields for reflection and holds the fill share within 0..1, both when
 * the component wakes and when it is read.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Image, "Image", [](auto& t) {
  t.field("sprite", &Image::sprite);
  t.field("color", &Image::color);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillMethod", &Image::fillMethod);
  t.field("preserveAspect", &Image::preserveAspect);
  t.field("extendEdges", &Image::extendEdges);
  t.field("cropToFill", &Image::cropToFill);
  t.field("cropFocus", &Image::cropFocus);
  t.field("raycastTarget", &Image::raycastTarget);
  t.operation("SetFillAmount", &Image::setFillAmount);
})

void Image::setFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0.0f : math::clamp01(amount); }

// Works on the raw field and leaves it unchanged: 1.7 reads as 1, -0.2 as 0 and NaN as 0.
float Image::shownFill() const { return std::isnan(fillAmount) ? 0.0f : math::clamp01(fillAmount); }

void Image::awake() { setFillAmount(fillAmount); }

}  // namespace platform
