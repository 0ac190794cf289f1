// Base of the collider components: a shape at `center` in its object's space,
// scaled by the object's world scale, solid or a trigger. A collider with a
// non-kinematic Rigidbody on its object or an ancestor is part of that body;
// any other collider follows its object's transform (static scenery, the
// characters' hit boxes). The tag of the collider's object is what a ray
// reports ("body", "head", "pedestrian").
// Registers with the scene's BulletPhysicsWorld while enabled; in a scene with
// the default empty world it does nothing. Knows no game class.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/scene/Component.h"

class btCollisionShape;

namespace platform {

class BulletPhysicsWorld;
class PhysicsBody;
class Rigidbody;

class Collider : public Component {
 public:
  Vec3 center{0.0f};
  bool isTrigger = false;

  // Call after changing center, size, radius or isTrigger of a live collider.
  void changed();
  // The dynamic body this collider belongs to, if any.
  Rigidbody* attachedRigidbody() const;

  // The Bullet shape for the object's world scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
  virtual float volume(const Vec3& scale) const = 0;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class BulletPhysicsWorld;
  BulletPhysicsWorld* world_ = nullptr;  // set while registered
  PhysicsBody* body_ = nullptr;          // the body holding it; null until built
  int childIndex_ = 0;                   // its place in a compound body
  uint32_t id_ = 0;                      // registration number: orders contacts
  bool stale_ = false;                   // shape or attachment must be rebuilt
  Rigidbody* ancestor_ = nullptr;        // nearest simulated Rigidbody up the tree, at the last rebuild
};

}  // namespace platform
