#include "armory/WeaponSelection.h"

namespace game {

int WeaponSelection::selectedGun = 0;

namespace {
[[maybe_unused]] const bool selectedGunReg = platform::registerStatic("WeaponSelection", "selectedGun", &WeaponSelection::selectedGun);
}  // namespace

SNIPER_DEFINE_TYPE(WeaponSelection, "WeaponSelection", [](auto&) {})

}  // namespace game
