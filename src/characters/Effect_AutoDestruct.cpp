/*
 * Registers the self-removing effect by name, with no fields to bind.
 */
#include "characters/Effect_AutoDestruct.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {
SNIPER_DEFINE_TYPE(Effect_AutoDestruct, "Effect_AutoDestruct", [](auto&) {})
}  // namespace game
