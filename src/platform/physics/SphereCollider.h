// A sphere collider; a non-uniform scale uses its largest axis, as spheres stay round.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  SNIPER_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
  float volume(const Vec3& scale) const override;
  float scaledRadius(const Vec3& scale) const;
};

}  // namespace platform
