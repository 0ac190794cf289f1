/*
 * Builds a Bullet hinge from the joint's fields, laying the joint's axis along Bullet's z axis and
 * converting the limits from degrees to radians.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(HingeJoint, "HingeJoint", [](auto& t) {
  t.template baseField<Joint>("connectedBody", &Joint::connectedBody);
  t.template baseField<Joint>("anchor", &Joint::anchor);
  t.template baseField<Joint>("axis", &Joint::axis);
  t.field("useLimits", &HingeJoint::useLimits);
  t.field("minLimit", &HingeJoint::minLimit);
  t.field("maxLimit", &HingeJoint::maxLimit);
})

// Bullet's hinge turns about the frame's z axis.
btMatrix3x3 HingeJoint::frameBasis() const { return basisFrom(axis, Vec3(1, 0, 0), 2); }

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(btRigidBody& own, btRigidBody* other,
                                                              const btTransform& frameInOwn,
                                                              const btTransform& frameInOther) const {
  // With no other body the one-body constructor is used, which ties own to the world.
  std::unique_ptr<btHingeConstraint> c =
      other ? std::make_unique<btHingeConstraint>(own, *other, frameInOwn, frameInOther)
            : std::make_unique<btHingeConstraint>(own, frameInOwn);
  // Without useLimits no limit is set and Bullet's default leaves the hinge free to turn. Limits
  // of -90 and 0 degrees become about -1.571 and 0 radians.
  if (useLimits) c->setLimit(btRadians(minLimit), btRadians(maxLimit));
  return c;
}

}  // namespace platform
