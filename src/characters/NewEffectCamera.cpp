#include "characters/NewEffectCamera.h"

namespace game {
SNIPER_DEFINE_TYPE(NewEffectCamera, "NewEffectCamera", [](auto&) {})
}  // namespace game
