/*
 * Multiplies a fixed turn onto the right of the local rotation, so the axis tilts with the object.
 */
#include "characters/SettingsRotate.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(SettingsRotate, "SettingsRotate", [](auto&) {})

void SettingsRotate::fixedUpdate() {
  const platform::Quat turn = glm::angleAxis(glm::radians(1.0f), platform::Vec3(0, 0, 1));
  transform().setLocalRotation(transform().localRotation() * turn);
}

}  // namespace game
