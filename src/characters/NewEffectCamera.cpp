#include "characters/NewEffectCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "characters/Ragdoll.h"
#include "characters/RagdollHandler.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace game {

using platform::Vec3;

SNIPER_DEFINE_TYPE(NewEffectCamera, "NewEffectCamera", [](auto&) {})

namespace {

const Vec3 kUp{0, 1, 0};
constexpr float kOutOfTheBody = 0.45f;  // the ray starts this far out, past the victim's own hit boxes
constexpr float kRagdollReach = 0.8f;   // a ragdoll this near where the victim stood is the victim's
constexpr float kFollowRate = 8.0f;     // per second of game time

Vec3 flat(const Vec3& v) {
  const Vec3 f{v.x, 0, v.z};
  const float l = glm::length(f);
  return l > 1e-4f ? f / l : Vec3(0, 0, 1);
}

platform::SceneObject* findNamed(platform::SceneObject& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (platform::SceneObject* found = findNamed(*o.child(i), name)) return found;
  return nullptr;
}

}  // namespace

void NewEffectCamera::frame(const Vec3& hitPoint, const Vec3& feet, const Vec3& shotDirection) {
  feet_ = feet;
  const Vec3 chest = feet + kUp * kChestHeight;
  // Between the wound and the chest, kept between the hips and the crown,
  // so a head shot and a body shot both show head and chest.
  focus_ = glm::mix(hitPoint, chest, 0.5f);
  focus_.y = std::clamp(focus_.y, feet.y + 1.15f, feet.y + 1.6f);
  offsetFromChest_ = focus_ - chest;

  const Vec3 along = flat(shotDirection), side = glm::normalize(glm::cross(kUp, along));
  // The side the wound is on, so the camera sees it.
  const Vec3 axis{feet.x, hitPoint.y, feet.z};
  const float woundSide = glm::dot(hitPoint - axis, side) >= 0 ? 1.0f : -1.0f;
  // From the side, a little ahead of the victim towards the shooter, a
  // little above; then the other side and other turns if those are blocked.
  struct Try {
    float side, towardsShooter;
  };
  constexpr std::array<Try, 6> kTries{{{1, 0.45f}, {-1, 0.45f}, {1, 0.0f}, {-1, 0.0f}, {1, 1.2f}, {-1, 1.2f}}};
  Vec3 bestDir = glm::normalize(side * woundSide - along * 0.45f + kUp * 0.22f);
  float best = -1.0f;
  for (const Try& t : kTries) {
    const Vec3 dir = glm::normalize(side * (woundSide * t.side) - along * t.towardsShooter + kUp * 0.22f);
    const float clear = clearDistance(focus_, dir);
    if (clear > best) {
      best = clear;
      bestDir = dir;
    }
    if (clear >= kDistance) break;
  }
  const float distance = std::clamp(best, kOutOfTheBody, kDistance);
  Vec3 at = focus_ + bestDir * distance;
  at.y = std::max(at.y, feet.y + kMinAboveFeet);
  transform().setPosition(at);
  transform().lookAt(focus_);
  framed_ = true;
  chest_ = nullptr;
}

// How far from `from` along `dir` the camera may go: the full distance, or
// short of the first thing in the way that is not the victim's own body.
float NewEffectCamera::clearDistance(const Vec3& from, const Vec3& dir) const {
  platform::PhysicsWorld& physics = scene().physics();
  float travelled = kOutOfTheBody;
  for (int tries = 0; tries < 4 && travelled < kDistance + kClearance; ++tries) {
    platform::RaycastHit hit;
    if (!physics.raycast(from + dir * travelled, dir, kDistance + kClearance - travelled, hit)) return kDistance;
    const float at = travelled + hit.distance;
    // The victim's own hit boxes round the start: look on past them.
    if (hit.object && glm::length(Vec3(hit.point.x - feet_.x, 0, hit.point.z - feet_.z)) < 0.35f &&
        hit.point.y > feet_.y + 0.05f) {
      travelled = at + 0.02f;
      continue;
    }
    return at - kClearance;
  }
  return kDistance;
}

platform::SceneObject* NewEffectCamera::findRagdollChest() const {
  auto near = [&](const platform::SceneObject& o) {
    const Vec3 p = o.transform().position();
    return glm::length(Vec3(p.x - feet_.x, 0, p.z - feet_.z)) < kRagdollReach;
  };
  for (Ragdoll* r : scene().componentsOfType<Ragdoll>())
    if (near(r->object())) return findNamed(r->object(), "Chest");
  for (RagdollHandler* r : scene().componentsOfType<RagdollHandler>())
    if (near(r->object())) return findNamed(r->object(), "Chest");
  return nullptr;
}

void NewEffectCamera::follow() {
  if (!framed_) return;
  if (!chest_) chest_ = findRagdollChest();
  if (chest_ && chest_->destroyRequested()) chest_ = nullptr;
  if (chest_) {
    const Vec3 wanted = chest_->transform().position() + offsetFromChest_ * 0.5f;
    const float t = std::clamp(kFollowRate * engine().time().deltaTime, 0.0f, 1.0f);
    focus_ = glm::mix(focus_, wanted, t);
  }
  transform().lookAt(focus_);
}

}  // namespace game
