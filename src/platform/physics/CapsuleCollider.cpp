/*
 * Turns a capsule's fields and a scale into a Bullet shape and a volume, both from the same scaled
 * radius and straight length, so the two agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(CapsuleCollider, "CapsuleCollider", [](auto& t) {
  t.template baseField<Collider>("center", &Collider::center);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
  t.template baseField<Collider>("isTrigger", &Collider::isTrigger);
})

float CapsuleCollider::scaledRadius(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const int a = axis();
  // A Bullet capsule has a round section, so the larger cross scale wins: radius 0.5 along y under
  // scale (2, 1, 3) gives 1.5.
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  return std::max(0.0005f, std::abs(radius) * across);
}

float CapsuleCollider::scaledLength(const Vec3& scale) const {
  const float whole = std::abs(height * scale[axis()]);
  // Clamped because wide caps can outgrow the height: whole 2 with radius 1.5 would give -1, and
  // becomes a sphere.
  return std::max(0.0f, whole - 2.0f * scaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
  const float r = scaledRadius(scale);
  const float len = scaledLength(scale);
  // Bullet's height argument excludes the caps, hence len.
  switch (axis()) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, len);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, len);
    default:
      return std::make_unique<btCapsuleShape>(r, len);
  }
}

float CapsuleCollider::volume(const Vec3& scale) const {
  const float r = scaledRadius(scale);
  // Cylinder plus two half-spheres, with pi r² factored out.
  return 3.14159265f * r * r * (scaledLength(scale) + 4.0f / 3.0f * r);
}

}  // namespace platform
