/*
 * Turns the camera pivot about its vertical axis while the shared inspectBool is on, a flag that
 * WeaponSelectionSceneNew switches from its animation buttons.
 */
#include "armory/WeaponSelectionCameraRotate.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

bool WeaponSelectionCameraRotate::inspectBool = false;

namespace {
[[maybe_unused]] const bool inspectBoolReg = platform::registerStatic("WeaponSelectionCameraRotate", "inspectBool", &WeaponSelectionCameraRotate::inspectBool);
}  // namespace

SNIPER_DEFINE_TYPE(WeaponSelectionCameraRotate, "WeaponSelectionCameraRotate", [](auto&) {})

void WeaponSelectionCameraRotate::start() { inspectBool = false; }

void WeaponSelectionCameraRotate::fixedUpdate() {
  if (!inspectBool) return;
  platform::Transform& t = transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(kCreepDegrees), platform::Vec3(0, 1, 0)));
  // Read after the creep, so both add up: yaw 30 with pad input 2 gives 32.1, and pitch and roll
  // are set to 0.
  const float yaw = t.localEulerAngles().y + engine().input().axis("rot", "Horizontal");
  t.setLocalEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace game
