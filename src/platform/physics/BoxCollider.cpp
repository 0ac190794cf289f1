/*
 * Makes the Bullet box for a collider at a given world scale and gives the volume that weights it
 * when several colliders share a body.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(BoxCollider, "BoxCollider", [](auto& t) {
  t.template baseField<Collider>("center", &Collider::center);
  t.field("size", &BoxCollider::size);
  t.template baseField<Collider>("isTrigger", &Collider::isTrigger);
})

namespace {
constexpr float kMinHalfExtent = 0.0005f;
constexpr float kMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
  // Mirrored scales count by magnitude and flat axes get a minimum: size 1 at scale -2 gives half
  // 1, size 0 gives 0.0005.
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinHalfExtent));
  auto shape = std::make_unique<btBoxShape>(bulletmath::toBt(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  shape->setMargin(std::min(kMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return shape;
}

// No minimum here: a flat box has volume 0, which the caller must allow for.
float BoxCollider::volume(const Vec3& scale) const {
  const Vec3 s = glm::abs(size * scale);
  return s.x * s.y * s.z;
}

}  // namespace platform
