/*
 * Measures an effect's age as the engine's game time minus the moment it was last enabled, so
 * enabling it again starts it over.
 */
#include "platform/view/Effect.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Effect, "Effect", [](auto& t) {
  t.field("kind", &Effect::kind);
  t.field("color", &Effect::color);
  t.field("size", &Effect::size);
  t.field("lifetime", &Effect::lifetime);
})

void Effect::onEnable() { bornAt_ = engine().time().time; }

float Effect::age() const { return static_cast<float>(engine().time().time - bornAt_); }

// A lifetime of zero or less counts as already over, which also avoids dividing by zero.
float Effect::progress() const { return lifetime > 0.0f ? std::clamp(age() / lifetime, 0.0f, 1.0f) : 1.0f; }

}  // namespace platform
