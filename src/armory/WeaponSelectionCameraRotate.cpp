#include "armory/WeaponSelectionCameraRotate.h"

namespace game {

bool WeaponSelectionCameraRotate::inspectBool = false;

namespace {
[[maybe_unused]] const bool inspectBoolReg = platform::registerStatic("WeaponSelectionCameraRotate", "inspectBool", &WeaponSelectionCameraRotate::inspectBool);
}  // namespace

SNIPER_DEFINE_TYPE(WeaponSelectionCameraRotate, "WeaponSelectionCameraRotate", [](auto&) {})

}  // namespace game
