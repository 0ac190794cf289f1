// A ball-and-socket joint with a cone limit, for shoulders, hips, neck and
// spine of a ragdoll: `axis` is the twist axis, `swingAxis` the first swing
// axis; limits are in degrees either side of the pose the joint was made in.
#pragma once

#include "platform/physics/Joint.h"

namespace platform {

class CharacterJoint : public Joint {
  SNIPER_COMPONENT(CharacterJoint)
 public:
  Vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float twistLimit = 20.0f;   // about axis
  float swing1Limit = 30.0f;  // about swingAxis
  float swing2Limit = 30.0f;  // about axis x swingAxis

  btMatrix3x3 frameBasis() const override;
  std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& own, btRigidBody* other,
                                                    const btTransform& frameInOwn,
                                                    const btTransform& frameInOther) const override;
};

}  // namespace platform
