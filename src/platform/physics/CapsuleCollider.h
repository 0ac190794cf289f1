// A capsule collider: `height` is the whole length including both caps, along
// the local axis `direction` (0 = x, 1 = y, 2 = z). A height below twice the
// radius gives a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  SNIPER_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
  float volume(const Vec3& scale) const override;

 private:
  int axis() const { return direction >= 0 && direction <= 2 ? direction : 1; }
  float scaledRadius(const Vec3& scale) const;
  float scaledLength(const Vec3& scale) const;  // the straight part between the caps
};

}  // namespace platform
