/*
 * Registers the collider with its scene's world while enabled and reports edits to the world that
 * took it.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"

namespace platform {

void Collider::onEnable() {
  scene().physics().addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::changed() {
  if (world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!world_) return nullptr;
  // Pending rebuilds run first, because they can change body_.
  world_->prepare();
  return body_ ? body_->rigidbody : nullptr;
}

}  // namespace platform
