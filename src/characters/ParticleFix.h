// Marks particle effects in the scenes; it has no behaviour of its own.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class ParticleFix : public platform::Component {
  SNIPER_COMPONENT(ParticleFix)
};

}  // namespace game
