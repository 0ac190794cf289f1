// Ray queries against the physics world of the running engine's scene, for
// components that do not hold their scene's world themselves.
// Depends on the engine and PhysicsWorld only, never on Bullet.
#pragma once

#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Physics {
 public:
  // The current scene's world; the empty default one when no scene is loaded.
  static PhysicsWorld& world();
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = -1, QueryTriggers triggers = QueryTriggers::Ignore) {
    return world().raycast(origin, direction, maxDistance, hit, layerMask, triggers);
  }
  static void syncTransforms() { world().syncTransforms(); }
};

}  // namespace platform
