/*
 * On waking, picks a rifle number, stores it in the profile and switches on the matching model.
 */
#include "characters/WeaponsController.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"

namespace game {

SNIPER_DEFINE_TYPE(WeaponsController, "WeaponsController", [](auto& t) {
  t.field("weapons", &WeaponsController::weapons);
  t.operation("SelectedWeapon", &WeaponsController::SelectedWeapon);
})

namespace {
// Nothing ever writes "city", so the draw happens in every mission.
constexpr int kDrawUpToCity = 1;
}  // namespace

platform::Random& WeaponsController::random() {
  platform::Random* shared = engine().services().random;
  // The fallback is a member, so successive draws continue one sequence instead of restarting.
  return shared ? *shared : fallbackRandom_;
}

void WeaponsController::awake() {
  if (!weapons.empty() && weapons[0]) weapons[0]->setActive(false);
  // The draw must come before SelectedWeapon, which reads the number back from the profile.
  drawCarriedRifle();
  SelectedWeapon();
}

void WeaponsController::drawCarriedRifle() {
  platform::ProfileStore* profile = engine().services().profile;
  if (!profile || profile->getInt("city") > kDrawUpToCity) return;
  // The end is exclusive, so the draw gives 1, 2, 3 or 4.
  profile->setInt("ingamesniper", random().range(kFirstDrawn, kDrawnEnd));
}

void WeaponsController::SelectedWeapon() {
  const platform::ProfileStore* profile = engine().services().profile;
  if (!profile) return;
  const int n = profile->getInt("ingamesniper");
  // Stored numbers up to 9 are accepted, beyond what the draw gives, provided the list has a model
  // there.
  if (n < 1 || n > kHighestRifle || static_cast<size_t>(n) >= weapons.size() || !weapons[n]) return;
  weapons[n]->setActive(true);
}

}  // namespace game
