/*
 * Registers joints with their scene's world and builds the orthonormal frames that joint kinds
 * hand to Bullet.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace platform {

Joint::~Joint() = default;

void Joint::onEnable() {
  scene().physics().addJoint(*this);
}

void Joint::onDisable() {
  if (world_) world_->removeJoint(*this);
}

bool Joint::connected() const {
  if (!world_) return false;
  world_->prepare();
  return constraint_ != nullptr;
}

btMatrix3x3 Joint::basisFrom(const Vec3& a, const Vec3& b, int first) {
  Vec3 u = glm::length(a) > 1e-6f ? glm::normalize(a) : Vec3(1, 0, 0);
  // Taking away b's part along u leaves v perpendicular, or near zero when b is parallel to u.
  Vec3 v = b - glm::dot(b, u) * u;
  if (glm::length(v) < 1e-4f) {
    // Any perpendicular will do.
    v = std::abs(u.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    v = v - glm::dot(v, u) * u;
  }
  v = glm::normalize(v);
  const Vec3 w = glm::cross(u, v);
  Vec3 cols[3];
  // Cyclic placement keeps the basis right-handed: with first = 2, u fills column 2, v column 0
  // and w column 1.
  cols[first] = u;
  cols[(first + 1) % 3] = v;
  cols[(first + 2) % 3] = w;
  return btMatrix3x3(cols[0].x, cols[1].x, cols[2].x,  //
                     cols[0].y, cols[1].y, cols[2].y,  //
                     cols[0].z, cols[1].z, cols[2].z);
}

}  // namespace platform
