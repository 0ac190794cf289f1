/*
 * Sizes a sphere from its radius and world scale, using the same scaled radius for the Bullet
 * shape and the volume.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(SphereCollider, "SphereCollider", [](auto& t) {
  t.template baseField<Collider>("center", &Collider::center);
  t.field("radius", &SphereCollider::radius);
  t.template baseField<Collider>("isTrigger", &Collider::isTrigger);
})

float SphereCollider::scaledRadius(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  // Absolute values allow mirrored scales: radius 0.5 at scale (1, -3, 2) gives 1.5. The floor
  // keeps a zero radius or scale from giving an empty sphere.
  return std::max(0.0005f, std::abs(radius) * std::max({s.x, s.y, s.z}));
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(scaledRadius(scale));
}

float SphereCollider::volume(const Vec3& scale) const {
  const float r = scaledRadius(scale);
  return 4.18879f * r * r * r;
}

}  // namespace platform
