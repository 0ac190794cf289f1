/*
 * Once at start, reads the last ray hit and the line of fire, and adds velocity to this object's
 * rigid bodies if the hit was close.
 */
#include "characters/RagdollJolt.h"

#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "profile/MissionState.h"

namespace game {

SNIPER_DEFINE_TYPE(RagdollJolt, "RagdollJolt", [](auto& t) {
  t.field("speed", &RagdollJolt::speed);
  t.field("reach", &RagdollJolt::reach);
})

void RagdollJolt::start() {
  const platform::RaycastHit* last = MissionState::lastRayHit;
  if (!last || !last->object || !MissionState::lineOfFire) return;
  const platform::Vec3 hit = last->point, at = transform().position();
  // Height is left out, so a head hit well above the pelvis still counts.
  if (glm::length(platform::Vec3(hit.x - at.x, 0.0f, hit.z - at.z)) > reach) return;
  platform::Vec3 along = MissionState::lineOfFire->transform().forward();
  along.y = 0.0f;
  // A vertical shot leaves no level direction to normalize.
  if (glm::length(along) < 1e-4f) return;
  // Mostly along the shot, a little up, the upper body (above this, the
  // pelvis) harder than the legs.
  const platform::Vec3 push = glm::normalize(along) * speed + platform::Vec3(0.0f, 0.25f * speed, 0.0f);
  std::vector<platform::Rigidbody*> bodies;
  object().getComponentsInChildren(bodies, false);
  for (platform::Rigidbody* body : bodies) {
    const float share = body->transform().position().y > at.y + 0.1f ? 1.0f : 0.55f;
    // Added to the velocity a body already has: at speed 2.6 that is 2.6 along and 0.65 up, or
    // 1.43 and about 0.36 for the lower bodies.
    body->setVelocity(body->velocity() + push * share);
  }
}

}  // namespace game
