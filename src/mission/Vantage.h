// Where a mission set-up's sniper stands: when its object is switched on
// (the mission controller switches on the set-up being played), the rig
// tagged "Player" is put at this object's position and turned to its
// heading, so every set-up opens from its own roof edge, window or tower.
// The set-up's soldiers look at this object, so it stands where the rig
// does. Depends on the scene core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Vantage : public platform::Component {
  SNIPER_COMPONENT(Vantage)
 public:
  static constexpr const char* kRigTag = "Player";

  void onEnable() override;
  // Puts the rig at this vantage; false when the scene has no rig.
  bool placeRig();
};

}  // namespace game
