/*
 * Registers the light's settings by name; the component is plain data with no behaviour of its
 * own.
 */
#include "platform/view/Light.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Light, "Light", [](auto& t) {
  t.field("kind", &Light::kind);
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("range", &Light::range);
  t.field("shadows", &Light::shadows);
})

}  // namespace platform
