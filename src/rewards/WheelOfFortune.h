// The wheel of fortune. Only its class-level field for now; the wheel itself is
// written separately and fills this class in.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class WheelOfFortune : public platform::Component {
  SNIPER_COMPONENT(WheelOfFortune)
 public:
  // A wheel spin is available.
  static bool LetsSpin;
};

}  // namespace game
