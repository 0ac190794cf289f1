/*
 * Gives access to a body's motion and lists its settings in the type table. Motion calls go
 * through simulated(), then work on the Bullet body. While there is none, velocities and impulses
 * are kept as pending values, but forces and torques are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace platform {

SNIPER_DEFINE_TYPE(Rigidbody, "Rigidbody", [](auto& t) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.operation("WakeUp", &Rigidbody::wakeUp);
})

using bulletmath::toBt;
using bulletmath::toVec;

void Rigidbody::onEnable() {
  scene().physics().addRigidbody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeRigidbody(*this);
}

bool Rigidbody::simulated() const {
  if (!world_) return false;
  // This must come before body_ is read, since it can build the body.
  world_->prepare();
  return body_ && body_->dynamic();
}

Vec3 Rigidbody::velocity() const {
  if (simulated()) return toVec(body_->rigid()->getLinearVelocity());
  // A kinematic body reports zero even if a pending velocity was stored earlier.
  return isKinematic ? Vec3(0.0f) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (isKinematic) return;
  if (!simulated()) {
    pendingVelocity_ = v;
    return;
  }
  body_->rigid()->setLinearVelocity(toBt(v));
  // Bullet does not wake a sleeping body when its velocity is set, so it is activated here.
  body_->rigid()->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  if (simulated()) return toVec(body_->rigid()->getAngularVelocity());
  return isKinematic ? Vec3(0.0f) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (isKinematic) return;
  if (!simulated()) {
    pendingAngularVelocity_ = w;
    return;
  }
  body_->rigid()->setAngularVelocity(toBt(w));
  body_->rigid()->activate(true);
}

void Rigidbody::addForce(const Vec3& force) {
  if (!simulated()) return;
  body_->rigid()->applyCentralForce(toBt(force));
  body_->rigid()->activate(true);
}

void Rigidbody::addImpulse(const Vec3& impulse) {
  if (isKinematic) return;
  if (!simulated()) {
    // The impulse becomes a velocity change: 10 on a mass of 2 adds 5. The floor on the mass
    // avoids dividing by zero.
    pendingVelocity_ += impulse / std::max(mass, 1.0e-4f);
    return;
  }
  body_->rigid()->applyCentralImpulse(toBt(impulse));
  body_->rigid()->activate(true);
}

void Rigidbody::addTorque(const Vec3& torque) {
  if (!simulated()) return;
  body_->rigid()->applyTorque(toBt(torque));
  body_->rigid()->activate(true);
}

bool Rigidbody::isSleeping() const { return simulated() && !body_->rigid()->isActive(); }

void Rigidbody::wakeUp() {
  if (simulated()) body_->rigid()->activate(true);
}

}  // namespace platform
