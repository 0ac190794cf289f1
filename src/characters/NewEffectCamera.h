// Marks an effect camera in the scenes; it has no behaviour of its own.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class NewEffectCamera : public platform::Component {
  SNIPER_COMPONENT(NewEffectCamera)
};

}  // namespace game
