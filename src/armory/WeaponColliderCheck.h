// The fixed trigger box of the 3D armory's rifle list: the list entry that
// slides into it becomes the rifle shown, and the list glides to it.
// Depends on the engine core, the physics colliders and the armory screen.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class BoxCollider;
}

namespace game {

class WeaponSelectionSceneNew;

class WeaponColliderCheck : public platform::Component {
  SNIPER_COMPONENT(WeaponColliderCheck)
 public:
  WeaponSelectionSceneNew* weaponScript = nullptr;
  platform::BoxCollider* thisCollider = nullptr;

  void onTrigger(const platform::Contact& contact) override;
  void EnablingCollider();
  void DisablingCollider();

  // The rifle a list entry stands for, by the entry's name; 0 for any other name.
  static int rifleOfEntry(const std::string& name);
};

}  // namespace game
