// The rifle catalogue. Only its class-level field for now; the catalogue itself
// is written separately and fills this class in.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class WeaponSelection : public platform::Component {
  SNIPER_COMPONENT(WeaponSelection)
 public:
  // Rifle shown in the rifle catalogue (1..9); set to 1 when the catalogue opens.
  static int selectedGun;
};

}  // namespace game
