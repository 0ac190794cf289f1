// Conversions between the game's glm types and Bullet's, and the world pose of
// a scene object computed in one walk up its parents. Internal to the physics
// folder; game code never sees Bullet types.
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace platform::bulletmath {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Position, rotation and (lossy) scale of an object in the world. The same
// values Transform::position()/rotation() give, without building matrices:
// the sync runs this for every collider each physics step.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};

  Vec3 apply(const Vec3& local) const { return position + rotation * (scale * local); }
};

inline Pose worldPose(const SceneObject& o) {
  const Transform& t = o.transform();
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const SceneObject* a = o.parent(); a; a = a->parent()) {
    const Transform& at = a->transform();
    p.position = at.localPosition() + at.localRotation() * (at.localScale() * p.position);
    p.rotation = at.localRotation() * p.rotation;
    p.scale = at.localScale() * p.scale;
  }
  return p;
}

inline btTransform toBt(const Vec3& position, const Quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

}  // namespace platform::bulletmath
