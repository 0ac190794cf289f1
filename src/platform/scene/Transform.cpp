/*
 * Computes world poses from local ones by recursing up the parents, and converts world values back
 * to local ones when they are set. Nothing is cached, so a moved parent shows in the next read.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/SceneObject.h"

namespace platform {

const Transform* Transform::parentTransform() const {
  const SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (1,0,0), the local point (1,0,0) lands at (3,0,0) in the parent.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  const Transform* p = parentTransform();
  return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  const Transform* p = parentTransform();
  if (!p) return localPosition_;
  return Vec3(p->localToWorld() * Vec4(localPosition_, 1.0f));
}

Quat Transform::rotation() const {
  const Transform* p = parentTransform();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setPosition(const Vec3& world) {
  const Transform* p = parentTransform();
  localPosition_ = p ? Vec3(p->worldToLocal() * Vec4(world, 1.0f)) : world;
  ++version_;
}

void Transform::setRotation(const Quat& world) {
  const Transform* p = parentTransform();
  // Undoes rotation(), which multiplies by the parent's rotation on the left.
  localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
  ++version_;
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 dir = worldPoint - position();
  // A point at the object's own position gives no direction to normalize, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace platform
