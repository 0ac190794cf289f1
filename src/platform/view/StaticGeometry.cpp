#include "platform/view/StaticGeometry.h"

namespace platform {

SNIPER_DEFINE_TYPE(StaticGeometry, "StaticGeometry", [](auto&) {})

}  // namespace platform
