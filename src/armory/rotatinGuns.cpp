/*
 * Multiplies the half-degree turn on the right of the local rotation, which keeps it about the
 * model's own axis.
 */
#include "armory/rotatinGuns.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(rotatinGuns, "rotatinGuns", [](auto&) {})

void rotatinGuns::fixedUpdate() {
  platform::Transform& t = transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(kStepDegrees), platform::Vec3(0, 0, 1)));
}

}  // namespace game
