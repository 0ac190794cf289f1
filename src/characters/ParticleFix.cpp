#include "characters/ParticleFix.h"

namespace game {
SNIPER_DEFINE_TYPE(ParticleFix, "ParticleFix", [](auto&) {})
}  // namespace game
