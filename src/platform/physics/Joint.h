// Base of the joints that tie a Rigidbody on this object to `connectedBody`
// (or, with none, to the world where it stands when the joint is made), as
// ragdoll limbs are tied together. The joint is made when both bodies exist,
// from their poses at that moment, and remade whenever either body is rebuilt.
// Bodies tied by a joint do not collide with each other.
// Knows no game class; Bullet types appear only as forward declarations.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/scene/Component.h"

class btMatrix3x3;
class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace platform {

class BulletPhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Rigidbody* connectedBody = nullptr;
  Vec3 anchor{0.0f};             // the pivot, in this object's space
  Vec3 axis{1.0f, 0.0f, 0.0f};   // the main axis, in this object's space

  ~Joint() override;
  // Whether the Bullet constraint exists right now (after pending rebuilds).
  bool connected() const;

  void onEnable() override;
  void onDisable() override;

  // The joint's frame in this object's space: its rotation as Bullet wants it
  // for this kind of constraint.
  virtual btMatrix3x3 frameBasis() const = 0;
  // The constraint between `own` and `other` (null: the world), given the
  // joint frame in each body's space.
  virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& own, btRigidBody* other,
                                                            const btTransform& frameInOwn,
                                                            const btTransform& frameInOther) const = 0;

 protected:
  // An orthonormal basis whose column `first` is along a and the next along b
  // (made perpendicular; any perpendicular when b is parallel to a).
  static btMatrix3x3 basisFrom(const Vec3& a, const Vec3& b, int first);

 private:
  friend class BulletPhysicsWorld;
  BulletPhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  uint32_t order_ = 0;
};

}  // namespace platform
