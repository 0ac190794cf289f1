// Turns a 2D object about its own z axis by a step: the loading spinners of
// the menus, boards and catalogue. Not scaled by frame time, so a spinner
// turns even while the game is frozen. Depends on the scene core only.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace platform {

struct Spinner {
  static void turn(SceneObject* object, float degrees) {
    if (!object) return;
    Transform& t = object->transform();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
  }
};

}  // namespace platform
