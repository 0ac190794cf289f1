#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(CharacterJoint, "CharacterJoint", [](auto& t) {
  t.template baseField<Joint>("connectedBody", &Joint::connectedBody);
  t.template baseField<Joint>("anchor", &Joint::anchor);
  t.template baseField<Joint>("axis", &Joint::axis);
  t.field("swingAxis", &CharacterJoint::swingAxis);
  t.field("twistLimit", &CharacterJoint::twistLimit);
  t.field("swing1Limit", &CharacterJoint::swing1Limit);
  t.field("swing2Limit", &CharacterJoint::swing2Limit);
})

// Bullet twists about the frame's x axis and swings the x axis towards y
// (its first span, a turn about z) and towards z (its second, about y).
btMatrix3x3 CharacterJoint::frameBasis() const { return basisFrom(axis, swingAxis, 0); }

std::unique_ptr<btTypedConstraint> CharacterJoint::makeConstraint(btRigidBody& own, btRigidBody* other,
                                                                  const btTransform& frameInOwn,
                                                                  const btTransform& frameInOther) const {
  std::unique_ptr<btConeTwistConstraint> c =
      other ? std::make_unique<btConeTwistConstraint>(own, *other, frameInOwn, frameInOther)
            : std::make_unique<btConeTwistConstraint>(own, frameInOwn);
  const auto rad = [](float deg) { return btRadians(std::abs(deg)); };
  c->setLimit(rad(swing2Limit), rad(swing1Limit), rad(twistLimit));
  return c;
}

}  // namespace platform
