#include "characters/AutoDestroy.h"

namespace game {
SNIPER_DEFINE_TYPE(AutoDestroy, "AutoDestroy", [](auto&) {})
}  // namespace game
