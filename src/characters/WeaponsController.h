// Shows the rifle model carried into the mission. Every mission start draws
// the rifle anew (1 to 4) unless the profile's "city" is above 1, and keeps
// the draw in "ingamesniper".
// Depends on the engine core, the profile store and the random service;
// knows no other game class.
#pragma once

#include <vector>

#include "platform/clock/Random.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class WeaponsController : public platform::Component {
  SNIPER_COMPONENT(WeaponsController)
 public:
  static constexpr int kFirstDrawn = 1;
  static constexpr int kDrawnEnd = 5;  // exclusive
  static constexpr int kHighestRifle = 9;

  // Element 0 is hidden; element n is rifle n of the weapon table.
  std::vector<platform::SceneObject*> weapons;

  void SelectedWeapon();
  void awake() override;

 private:
  void drawCarriedRifle();
  platform::Random& random();

  platform::Random fallbackRandom_;
};

}  // namespace game
