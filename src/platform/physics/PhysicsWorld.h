// The physics of one scene as the frame loop sees it: stepped once per fixed
// step, after the components' fixed updates, delivering collision and trigger
// contacts to components during the step. The default world is empty; the
// real one lives beside this interface.
#pragma once

#include "platform/math/Math.h"

namespace platform {

class Component;
class SceneObject;

struct Contact {
  SceneObject* other = nullptr;    // the object of the other collider
  Component* otherCollider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 relativeVelocity{0.0f};
};

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void step(float dt) { (void)dt; }
};

}  // namespace platform
