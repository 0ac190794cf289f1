/*
 * Makes the stack's one setting, its spacing, reachable through reflection.
 */
#include "platform/ui/UiStack.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(UiStack, "UiStack", [](auto& t) { t.field("spacing", &UiStack::spacing); })

}  // namespace platform
