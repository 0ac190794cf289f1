/*
 * Spins an object by a fixed angle per call, either its own each frame or one passed in, where
 * null is ignored.
 */
#include "frontend/RotateLoading.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace game {

SNIPER_DEFINE_TYPE(RotateLoading, "RotateLoading", [](auto&) {})

void RotateLoading::spin(platform::SceneObject* object, float degrees) {
  if (!object) return;
  platform::Transform& t = object->transform();
  // Multiplying on the right makes the turn follow the object's own axis, however it is tilted.
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), platform::Vec3(0, 0, 1)));
}

void RotateLoading::update() { spin(&object(), kStepDegrees); }

}  // namespace game
