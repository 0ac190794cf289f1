// One Bullet collision object and what it stands for: either a follower, the
// colliders on one object and its direct children that follow their
// transforms (scenery, a character's hit boxes, kinematic bodies) or a lone
// trigger; or a simulated rigid body made of the colliders attached to a
// Rigidbody.
// Internal to BulletPhysicsWorld; holds no game logic.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

class PhysicsBody {
 public:
  enum class Kind { Follower, Dynamic };

  PhysicsBody(Kind k, SceneObject& o) : kind(k), object(&o) {}
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  bool dynamic() const { return kind == Kind::Dynamic; }
  btRigidBody* rigid() const { return dynamic() ? static_cast<btRigidBody*>(bullet_.get()) : nullptr; }
  btCollisionObject* collisionObject() const { return bullet_.get(); }
  // The collider behind a compound child (or the only one).
  Collider* colliderAt(int childIndex) const {
    if (colliders.size() == 1) return colliders[0];
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= colliders.size()) return nullptr;
    return colliders[static_cast<size_t>(childIndex)];
  }
  void setCollisionObject(std::unique_ptr<btCollisionObject> o) { bullet_ = std::move(o); }

  // A member's object's local pose under the follower's object, as last given to Bullet.
  struct MemberPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
  };

  Kind kind;
  SceneObject* object;             // whose transform the body follows or moves
  Rigidbody* rigidbody = nullptr;  // dynamic bodies only
  std::vector<Collider*> colliders;  // compound child index -> collider; null once removed
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  Vec3 centerOfMass{0.0f};  // offset of the Bullet body from the object, in the object's rotated frame
  Vec3 scale{1.0f};         // the world scale the shape was made for
  // Followers: the last world pose given to Bullet. Dynamic bodies: the local
  // pose last written to the object, to tell outside moves from our own.
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int depth = 0;  // of the object in the tree: parents are written back first
  std::vector<MemberPose> memberPoses;  // followers with a compound shape
  // Followers: the pose versions the last sync saw, so a sync finds an
  // unmoved follower unmoved without working out its pose. First the object
  // and its ancestors up to the root, ending with a null object, then each
  // member below the object. Empty until the first sync after a build.
  struct PoseStamp {
    const SceneObject* object;
    uint64_t version;
  };
  std::vector<PoseStamp> poseStamps;
  Vec3 stampedCenter{0.0f};  // a lone collider's centre, which the sync reads
  bool stale = false;                   // followers: members changed, rebuild before use
  bool trigger = false;                 // a lone trigger follower
  Vec3 velocityBeforeStep{0.0f};
  Vec3 spinBeforeStep{0.0f};

 private:
  std::unique_ptr<btCollisionObject> bullet_;
};

}  // namespace platform
