#include "characters/NewEffectCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "characters/CharacterGenericHandler.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollHandler.h"
#include "characters/ShapeSightLine.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/view/Camera.h"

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
  hit_ = hitPoint;
  // From the wound (or the chest, if lower) up to the crown, all of it in
  // the middle third of the picture.
  const float low = std::min(hitPoint.y, feet.y + kChestLow), high = feet.y + kCrown;
  focus_ = Vec3((hitPoint.x + feet.x) * 0.5f, (low + high) * 0.5f, (hitPoint.z + feet.z) * 0.5f);
  halfHeight_ = (high - low) * 1.8f;
  offsetFromChest_ = focus_ - (feet + kUp * kChestHeight);

  const platform::Camera* camera = object().getComponent<platform::Camera>();
  solids_ = std::make_shared<const ShapeSightLine>(scene(), camera ? camera->cullingMask : -1);
  const ShapeSightLine& solids = *solids_;
  along_ = flat(shotDirection);
  const Vec3 along = along_, side = glm::normalize(glm::cross(kUp, along));
  const Vec3 chest = feet + kUp * kChestHeight;
  // The side the wound is on, so the camera sees it.
  const Vec3 axis{feet.x, hitPoint.y, feet.z};
  const float woundSide = glm::dot(hitPoint - axis, side) >= 0 ? 1.0f : -1.0f;
  // Always on the side the bullet came from, so the victim is seen taking
  // it: from beside and ahead, a little above; turned further towards the
  // shooter where that is blocked, and at last back along the bullet's own
  // path, which was clear enough for the bullet.
  constexpr std::array<float, 6> kTurns{30, 50, 15, 70, 85, 90};  // degrees towards the shooter
  Vec3 bestAt = focus_ - along * kOutOfTheBody + kUp * 0.1f;
  float best = -1.0f, bestDistance = kOutOfTheBody;
  const Vec3 landing = feet + along * kFall + kUp * 0.35f;
  for (float turn : kTurns) {
    for (float sideSign : {woundSide, -woundSide}) {
      const float a = glm::radians(turn);
      const Vec3 dir = glm::normalize(side * (sideSign * std::cos(a)) - along * std::sin(a) + kUp * 0.22f);
      const Vec3 start = focus_ + dir * kOutOfTheBody;
      const float reach = kDistance + kClearance - kOutOfTheBody;
      const float clear = std::min(clearDistance(focus_, dir),
                                   kOutOfTheBody + solids.clearShare(start, start + dir * reach) * reach - kClearance);
      const float distance = std::clamp(clear, kOutOfTheBody, kDistance);
      Vec3 at = focus_ + dir * distance;
      at.y = std::max(at.y, feet.y + kMinAboveFeet);
      // What the picture is about must be in plain sight from there.
      if (solids.inside(at) || !sightClear(solids, at, focus_) || !sightClear(solids, at, chest)) continue;
      // The body falls along the shot: it should stay in sight as it lands.
      const float score = sightClear(solids, landing, at) ? distance : distance * 0.3f;
      if (score > best) {
        best = score;
        bestAt = at;
        bestDistance = distance;
      }
      if (score >= kDistance) break;
      if (turn >= 90.0f) break;  // straight back: one way only
    }
    if (best >= kDistance) break;
  }
  // Wide enough for all of it, the wider the closer in.
  if (auto* lens = object().getComponent<platform::Camera>())
    lens->fieldOfView = std::clamp(glm::degrees(2.0f * std::atan(halfHeight_ / bestDistance)), 30.0f, 100.0f);
  transform().setPosition(bestAt);
  transform().lookAt(focus_);
  framed_ = true;
  chest_ = nullptr;
}

// Nothing solid, drawn or colliding, but the victim's own body between two points.
bool NewEffectCamera::sightClear(const ShapeSightLine& solids, const Vec3& from, const Vec3& to) const {
  return segmentClear(from, to) && !solids.blocked(from, to);
}

// Nothing that stands still, drawn or colliding, between two points: the
// falling body and the people about do not count.
bool NewEffectCamera::stillClear(const Vec3& from, const Vec3& to) const {
  if (solids_ && solids_->blocked(from, to)) return false;
  const Vec3 d = to - from;
  const float length = glm::length(d);
  float travelled = 0.0f;
  for (int tries = 0; tries < 8 && travelled < length; ++tries) {
    platform::RaycastHit hit;
    if (!scene().physics().raycast(from + d / length * travelled, d, length - travelled, hit)) return true;
    const platform::SceneObject* o = hit.object;
    if (o && !o->getComponentInParent<platform::Rigidbody>() && !o->getComponentInParent<CharacterGenericHandler>())
      return false;
    travelled += hit.distance + 0.01f;
  }
  return true;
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
    if (ownBody(hit.point)) {
      travelled = at + 0.02f;
      continue;
    }
    return at - kClearance;
  }
  return kDistance;
}

// Whether nothing but the victim's own body lies between two points.
bool NewEffectCamera::segmentClear(const Vec3& from, const Vec3& to) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-3f) return true;
  const Vec3 dir = d / length;
  platform::PhysicsWorld& physics = scene().physics();
  float travelled = 0.0f;
  for (int tries = 0; tries < 4 && travelled < length; ++tries) {
    platform::RaycastHit hit;
    if (!physics.raycast(from + dir * travelled, dir, length - travelled, hit)) return true;
    if (!ownBody(hit.point)) return false;
    travelled += hit.distance + 0.02f;
  }
  return true;
}

bool NewEffectCamera::ownBody(const Vec3& p) const {
  return glm::length(Vec3(p.x - feet_.x, 0, p.z - feet_.z)) < 0.35f && p.y > feet_.y + 0.05f;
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
    // A body falling behind a wall or a roof edge is let go where last seen.
    const Vec3 next = glm::mix(focus_, wanted, t);
    if (stillClear(transform().position(), next)) focus_ = next;
  }
  transform().lookAt(focus_);
}

}  // namespace game
