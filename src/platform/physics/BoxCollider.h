// A box collider: `size` is the full edge length on each local axis.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  SNIPER_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.0f};

  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace platform
