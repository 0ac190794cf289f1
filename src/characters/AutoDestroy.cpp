/*
 * Registers the component without fields; its behaviour sits in the header.
 */
#include "characters/AutoDestroy.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {
SNIPER_DEFINE_TYPE(AutoDestroy, "AutoDestroy", [](auto&) {})
}  // namespace game
