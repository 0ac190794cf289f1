// The physics of one scene as the frame loop sees it: stepped once per fixed
// step, after the components' fixed updates, delivering collision and trigger
// contacts to components during the step, and answering ray queries. The
// default world is empty (nothing falls, no ray hits anything); the real one
// is BulletPhysicsWorld beside this interface.
// Depends on the maths only, so game code can use it without Bullet.
#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Component;
class Joint;
class Rigidbody;
class SceneObject;

// One contact as a component hears it in onCollision / onTrigger.
struct Contact {
  SceneObject* other = nullptr;  // the object of the other collider
  Component* otherCollider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};            // points away from the other collider, towards this one
  Vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, just before the step
};

// The first collider a ray met.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  SceneObject* object = nullptr;  // the collider's object; its tag is the collider's tag
  Component* collider = nullptr;
};

// Whether a ray stops at trigger volumes; by default it passes through them,
// so an invisible trigger never eats a shot.
enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void step(float dt) { (void)dt; }

  // The nearest collider along the ray within maxDistance whose object's layer
  // is in layerMask (bit n = layer n; -1 = every layer). direction need not be
  // unit length; a zero direction hits nothing.
  virtual bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                       int layerMask = -1, QueryTriggers triggers = QueryTriggers::Ignore) {
    (void)origin, (void)direction, (void)maxDistance, (void)hit, (void)layerMask, (void)triggers;
    return false;
  }

  // Moves every collider to its object's current transform now. Rays do this
  // on their own once per frame phase (see BulletPhysicsWorld); call it when
  // something moved and a ray must see it before the next phase.
  virtual void syncTransforms() {}

  // Colliders, rigid bodies and joints join the world from their onEnable
  // (and leave through the world that took them); the empty world takes none.
  virtual void addCollider(Collider& c) { (void)c; }
  virtual void addRigidbody(Rigidbody& r) { (void)r; }
  virtual void addJoint(Joint& j) { (void)j; }
};

}  // namespace platform
