#include "app/autoplay/RigAim.h"

#include <cmath>
#include <vector>

#include "app/autoplay/AimAngles.h"
#include "mission/Raycasting.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace app::aim {

namespace {

constexpr const char* kRigTag = "Player";
// The line of fire may sit off the rig's pivot, so one turn is not exact:
// turn by what is left until it is this close.
constexpr float kCloseEnough = 0.01f;
constexpr int kMaxTurns = 16;

platform::Collider* enabledCollider(platform::SceneObject& o) {
  auto* c = o.getComponent<platform::Collider>();
  return c && c->enabled() ? c : nullptr;
}

// Breadth first, so a character's own hit boxes come before a carried
// prop's. `sphere` asks for a sphere (a civilian's head is its pedestrian
// sphere), or for anything but one.
enum class Shape { Any, Sphere, NotSphere };
platform::Collider* firstTagged(platform::SceneObject& owner, const char* tag, Shape shape = Shape::Any) {
  std::vector<platform::SceneObject*> queue{&owner};
  for (size_t i = 0; i < queue.size(); ++i) {
    platform::SceneObject* o = queue[i];
    if (!o->activeInHierarchy()) continue;
    if (o->tag() == tag)
      if (auto* c = enabledCollider(*o)) {
        const bool sphere = dynamic_cast<platform::SphereCollider*>(c) != nullptr;
        if (shape == Shape::Any || sphere == (shape == Shape::Sphere)) return c;
      }
    for (size_t k = 0; k < o->childCount(); ++k) queue.push_back(o->child(k));
  }
  return nullptr;
}

}  // namespace

platform::Collider* colliderOf(platform::SceneObject& owner, Part part) {
  if (part == Part::Head) {
    platform::Collider* c = firstTagged(owner, "head");
    return c ? c : firstTagged(owner, "pedestrian", Shape::Sphere);
  }
  platform::Collider* c = firstTagged(owner, "body");
  if (!c) c = firstTagged(owner, "pedestrian", Shape::NotSphere);
  if (!c) c = firstTagged(owner, "pedestrian");
  if (part == Part::Body) return c;
  if (!c) c = firstTagged(owner, "head");
  if (!c && owner.activeInHierarchy()) c = enabledCollider(owner);
  return c;
}

platform::Vec3 centreOf(const platform::Collider& collider) {
  return platform::Vec3(collider.transform().localToWorld() * glm::vec4(collider.center, 1.0f));
}

RigTurn turnRigOnto(platform::Scene& scene, platform::SceneObject& owner, Part part) {
  RigTurn out;
  platform::SceneObject* rig = scene.findWithTag(kRigTag);
  auto* ray = scene.firstOfType<game::Raycasting>();
  if (!rig || !ray) {
    out.error = "the scene has no rifle rig (an object tagged \"Player\" and an aiming ray)";
    return out;
  }
  platform::Collider* collider = colliderOf(owner, part);
  if (!collider) {
    out.error = owner.path() + " has no active " +
                (part == Part::Head ? "\"head\" collider" : part == Part::Body ? "\"body\" collider" : "collider");
    return out;
  }
  out.point = centreOf(*collider);
  // Angles are kept here, not read back from the rotation, whose Euler form
  // may flip over; the rig stands upright.
  platform::Transform& turned = rig->transform();
  const platform::Vec3 facing = turned.localRotation() * platform::Vec3(0.0f, 0.0f, 1.0f);
  float pitch = pitchOf(facing), yaw = yawOf(facing);
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    turned.setLocalEulerAngles({pitch, yaw, 0.0f});
    const platform::Transform& line = ray->transform();
    const platform::Vec3 to = out.point - line.position();
    if (glm::length(to) < 1e-4f) break;  // the point is on the line's origin: every way goes through it
    const platform::Vec3 want = glm::normalize(to);
    const platform::Vec3 have = line.forward();
    const float dYaw = wrap180(yawOf(want) - yawOf(have));
    const float dPitch = pitchOf(want) - pitchOf(have);
    if (std::abs(dYaw) < kCloseEnough && std::abs(dPitch) < kCloseEnough) break;
    if (turn == kMaxTurns - 1) {
      out.error = "the line of fire does not settle on " + collider->object().path();
      return out;
    }
    pitch += dPitch;
    yaw += dYaw;
  }
  out.ok = true;
  return out;
}

}  // namespace app::aim
