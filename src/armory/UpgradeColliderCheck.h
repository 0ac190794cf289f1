// The fixed trigger box of the upgrade panel's list of kinds: the entry
// that slides into it becomes the chosen upgrade kind.
// Depends on the engine core, the physics components and the upgrade panel.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class BoxCollider;
}

namespace game {

class WeaponsUpgrasHandler;

class UpgradeColliderCheck : public platform::Component {
  SNIPER_COMPONENT(UpgradeColliderCheck)
 public:
  WeaponsUpgrasHandler* upgradeScript = nullptr;
  platform::BoxCollider* thisCollider = nullptr;

  void start() override;
  void onTrigger(const platform::Contact& contact) override;
  void EnablingCollider();
  void DisablingCollider();
};

}  // namespace game
