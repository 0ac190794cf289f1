// A hinge about `axis` through `anchor`, for elbows and knees; with useLimits
// the turn stays within [minLimit, maxLimit] degrees of the pose the joint was
// made in.
#pragma once

#include "platform/physics/Joint.h"

namespace platform {

class HingeJoint : public Joint {
  SNIPER_COMPONENT(HingeJoint)
 public:
  bool useLimits = false;
  float minLimit = 0.0f;
  float maxLimit = 0.0f;

  btMatrix3x3 frameBasis() const override;
  std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& own, btRigidBody* other,
                                                    const btTransform& frameInOwn,
                                                    const btTransform& frameInOther) const override;
};

}  // namespace platform
