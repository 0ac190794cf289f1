// A rigid body: makes its object's colliders (and those of descendants that
// have no Rigidbody of their own) one body that gravity, forces, joints and
// contacts move; the physics step writes the body's pose back to the object.
// Moving the object's transform from outside teleports the body.
// A kinematic body is not simulated: its colliders follow their transforms,
// like colliders without any Rigidbody.
// Fields are read when the body is built and again before every step, so
// changing them on a live body works. Knows no game class.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/scene/Component.h"

namespace platform {

class BulletPhysicsWorld;
class PhysicsBody;

class Rigidbody : public Component {
  SNIPER_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // linear: velocity loses drag * dt of itself per step
  float angularDrag = 0.05f;  // the same for spin
  bool useGravity = true;
  bool isKinematic = false;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);
  // A force through the centre of mass, acting over the next physics step.
  void addForce(const Vec3& force);
  // A change of momentum at once (mass * velocity change).
  void addImpulse(const Vec3& impulse);
  void addTorque(const Vec3& torque);
  // A resting body stops being simulated until something touches it.
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class BulletPhysicsWorld;
  bool simulated() const;  // has a dynamic body in the world (builds pending changes first)
  BulletPhysicsWorld* world_ = nullptr;  // set while registered
  PhysicsBody* body_ = nullptr;
  bool stale_ = false;
  // Values the built body was made with; a difference rebuilds or updates it.
  bool builtKinematic_ = false;
  float builtMass_ = 0.0f, builtDrag_ = 0.0f, builtAngularDrag_ = 0.0f;
  bool builtGravity_ = true;
  // Set before the body exists (e.g. on the frame of a spawn).
  Vec3 pendingVelocity_{0.0f}, pendingAngularVelocity_{0.0f};
};

}  // namespace platform
