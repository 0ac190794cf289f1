/*
 * Registers a component without fields: its presence on an object is the whole message.
 */
#include "platform/view/StaticGeometry.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(StaticGeometry, "StaticGeometry", [](auto&) {})

}  // namespace platform
