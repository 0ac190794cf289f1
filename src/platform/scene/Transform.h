// Position, rotation and scale of a scene object, local to its parent.
// World values are computed through the parent chain on demand; the trees in
// this game are shallow, so no caching is needed here. Every change of the
// local pose bumps version(), so a reader that derives something from a pose
// (a path through way-points) can tell cheaply whether it is still valid.
#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++version_;
  }
  void setLocalRotation(const Quat& q) {
    localRotation_ = q;
    ++version_;
  }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    ++version_;
  }
  // Changes with every setter call (even one that sets the same value).
  uint64_t version() const { return version_; }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  // Turns so that forward points at the given world point.
  void lookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
  void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }

 private:
  const Transform* parentTransform() const;

  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  uint64_t version_ = 0;
};

}  // namespace platform
