// The physics world of one scene, on Bullet. Colliders, rigid bodies and
// joints register here from their enable/disable hooks; the world builds the
// Bullet objects lazily, before the next step or query, so a ragdoll spawned
// with twenty components is built once.
//
// Each step: pending builds; followers (colliders without a simulated body)
// take their objects' transforms; simulated bodies moved from outside are
// teleported; Bullet steps once by dt; simulated bodies write their poses back
// (parents first); new contacts are delivered: every onTrigger first, then
// every onCollision, pairs ordered by the colliders' registration order, each
// pair to the first collider's object and then to the second's.
//
// Colliders that follow their transforms are gathered per parent object: a
// character's hit boxes on its children make one Bullet object, so a moving
// crowd costs one broadphase update per character, not per hit box. A hit box
// given to another parent joins that parent's group at the next sync. Which
// Rigidbody a collider belongs to is decided when either is enabled.
//
// Filtering: followers never collide with one another (hit boxes pass through
// each other and through scenery); triggers meet bodies and followers but not
// other triggers; rays hit everything but triggers unless asked. Followers sit
// in a broadphase tree of their own (CrowdBroadphase), so their pairs with one
// another are never even looked for.
//
// Rays see the transforms of the current frame phase: the followers are synced
// before the first ray of each physics step and of each frame's update phase,
// not before every ray (which would cost far more than the ray). syncTransforms()
// forces it.
//
// Depends on Bullet, the scene tree and the engine clock; knows no game class.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace platform {

class Collider;
class Joint;
class PhysicsBody;
class Rigidbody;
class Scene;

class BulletPhysicsWorld final : public PhysicsWorld {
 public:
  // Collision filter groups of the Bullet objects.
  static constexpr int kDynamicGroup = 1;
  static constexpr int kFollowerGroup = 2;
  static constexpr int kTriggerGroup = 16;
  static constexpr int kQueryGroup = 64;

  explicit BulletPhysicsWorld(Scene& scene);
  ~BulletPhysicsWorld() override;
  BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
  BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

  // The scene's world when it is a Bullet one (tests and benchmarks that look inside).
  static BulletPhysicsWorld* of(Scene& scene);

  void step(float dt) override;
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask = -1,
               QueryTriggers triggers = QueryTriggers::Ignore) override;
  void syncTransforms() override;

  Vec3 gravity() const;
  void setGravity(const Vec3& g);
  size_t bodyCount() const { return bodies_.size(); }
  // For benchmarks and tools that compare against Bullet directly.
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // Called by the components' hooks.
  void addCollider(Collider& c) override;
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void addRigidbody(Rigidbody& r) override;
  void removeRigidbody(Rigidbody& r);
  void rigidbodyChanged(Rigidbody& r);
  void addJoint(Joint& j) override;
  void removeJoint(Joint& j);
  // Builds whatever the last registrations and changes asked for.
  void prepare() {
    if (dirty_) rebuild();
  }

 private:
  struct ContactEvent;
  struct TouchingPair {
    uint64_t key;
    bool trigger;
  };

  void rebuild();
  void checkRigidbodyFields();
  Rigidbody* simulatedAncestorBody(const Collider& c) const;
  PhysicsBody& groupFor(SceneObject& owner);
  void buildFollower(PhysicsBody& g);
  void buildTrigger(Collider& c);
  void detach(PhysicsBody& b, Collider& c);
  void buildDynamic(Rigidbody& r, const std::vector<Collider*>& colliders);
  void addToBullet(PhysicsBody& b, int group, int mask);
  void destroyBody(PhysicsBody* b);
  void dropJointsOf(const PhysicsBody& b);
  void makeJoint(Joint& j);
  void sortDynamics();

  void syncFollowers();
  void syncFollower(PhysicsBody& b);
  void syncFollowerPose(PhysicsBody& b);
  static bool posesAsStamped(const PhysicsBody& g);
  static void stampPoses(PhysicsBody& g);
  bool membersStillInPlace(const PhysicsBody& g);
  void teleportMovedBodies();
  void writeBackBodies();
  void collectContacts(std::vector<ContactEvent>& events);
  void deliver(const std::vector<ContactEvent>& events, bool triggers);
  bool phaseChanged() const;
  void markPhaseSynced();
  float fixedStep() const;

  Scene& scene_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Collider*> colliders_;  // registered, in registration order
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Joint*> joints_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<PhysicsBody*> followers_;  // groups and lone triggers
  // Follower groups by their object; looked up, never walked, so its order does not matter.
  std::unordered_map<const SceneObject*, PhysicsBody*> groups_;
  std::vector<PhysicsBody*> dynamics_;  // parents before children
  std::vector<TouchingPair> touching_;  // sorted by key: pairs in contact after the last step
  // Kept between steps so that a step allocates nothing once they have grown.
  std::vector<TouchingPair> touchingNext_;
  std::vector<ContactEvent> events_;
  bool dirty_ = false;
  bool membershipDirty_ = false;  // a Rigidbody came, went or changed kind: re-home every collider
  uint32_t nextId_ = 1;
  uint64_t syncedFrame_ = ~uint64_t{0};
  double syncedFixedTime_ = -1.0;
};

// The factory for Engine::setPhysicsFactory: one Bullet world per scene.
std::unique_ptr<PhysicsWorld> makeBulletWorld(Scene& scene);

}  // namespace platform
