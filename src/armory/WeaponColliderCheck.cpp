/*
 * Turns an entry sliding into the trigger box into the armory's chosen rifle. onTrigger looks the
 * entry's name up in a fixed table, then writes the choice to the armory screen, whose update does
 * the gliding.
 */
#include "armory/WeaponColliderCheck.h"

#include <string_view>

#include "armory/WeaponSelectionSceneNew.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

namespace {
struct Entry {
  std::string_view name;
  int rifle;
};
// Two names lead to rifle 1, so either object selects it. Numbers start at 1 because rifleOfEntry
// returns 0 for no match.
constexpr Entry kEntries[] = {{"Dummy", 1},          {"Xm109_Unselected", 1},       {"Tac330_Unselected", 2},
                              {"Xm500_Unselected", 3}, {"Cheyatam200_Unselected", 4}, {"Dmr25_Unselected", 5},
                              {"Dsr50_Unselected", 6}};
}  // namespace

SNIPER_DEFINE_TYPE(WeaponColliderCheck, "WeaponColliderCheck", [](auto& t) {
  t.field("weaponScript", &WeaponColliderCheck::weaponScript);
  t.field("thisCollider", &WeaponColliderCheck::thisCollider);
  t.operation("EnablingCollider", &WeaponColliderCheck::EnablingCollider);
  t.operation("DisablingCollider", &WeaponColliderCheck::DisablingCollider);
})

int WeaponColliderCheck::rifleOfEntry(const std::string& name) {
  for (const Entry& e : kEntries)
    if (e.name == name) return e.rifle;
  return 0;
}

void WeaponColliderCheck::onTrigger(const platform::Contact& contact) {
  if (!weaponScript || !contact.other) return;
  const int rifle = rifleOfEntry(contact.other->name());
  if (!rifle) return;
  weaponScript->selectedGun = rifle;
  // Starts the glide that lines the list up with the rifle; a ListStripScroller tied to this
  // armory waits until it ends.
  weaponScript->buttonPressed = true;
  weaponScript->highlightEntry(rifle);
}

void WeaponColliderCheck::EnablingCollider() {
  if (thisCollider) thisCollider->setEnabled(true);
}

void WeaponColliderCheck::DisablingCollider() {
  if (thisCollider) thisCollider->setEnabled(false);
}

}  // namespace game
