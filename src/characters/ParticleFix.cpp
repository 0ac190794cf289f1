/*
 * Registers a marker component by name, with no fields to bind.
 */
#include "characters/ParticleFix.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {
SNIPER_DEFINE_TYPE(ParticleFix, "ParticleFix", [](auto&) {})
}  // namespace game
