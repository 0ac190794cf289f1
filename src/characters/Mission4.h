// The crate-blast and escaping-target script of the bomb missions. For now it
// carries only its class-level signals. Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class Mission4 : public platform::Component {
  SNIPER_COMPONENT(Mission4)
 public:
  // The scripted blast has gone off.
  static bool explode;
  // The escaping target has started to run.
  static bool chutiyap;
};

}  // namespace game
