#include "characters/NewEffectCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "characters/Ragdoll.h"
#include "characters/RagdollHandler.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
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

  const Vec3 along = flat(shotDirection), side = glm::normalize(glm::cross(kUp, along));
  // The side the wound is on, so the camera sees it.
  const Vec3 axis{feet.x, hitPoint.y, feet.z};
  const float woundSide = glm::dot(hitPoint - axis, side) >= 0 ? 1.0f : -1.0f;
  // From the side, a little ahead of the victim towards the shooter, a
  // little above; then other turns and the other side if those are blocked.
  constexpr std::array<float, 6> kTurns{25, 0, 50, -25, 75, -50};  // degrees towards the shooter
  Vec3 bestDir = glm::normalize(side * woundSide + kUp * 0.22f);
  float best = -1.0f, bestClear = kOutOfTheBody;
  const Vec3 landing = feet + along * kFall + kUp * 0.35f;
  for (float sideSign : {woundSide, -woundSide}) {
    for (float turn : kTurns) {
      const float a = glm::radians(turn);
      const Vec3 dir = glm::normalize(side * (sideSign * std::cos(a)) - along * std::sin(a) + kUp * 0.22f);
      const float clear = clearDistance(focus_, dir);
      // The body falls along the shot: it should stay in sight as it lands.
      const Vec3 at = focus_ + dir * std::clamp(clear, kOutOfTheBody, kDistance);
      const bool landingSeen = segmentClear(landing, at);
      const float score = landingSeen ? clear : clear * 0.3f;
      if (score > best) {
        best = score;
        bestDir = dir;
        bestClear = clear;
      }
      if (landingSeen && clear >= kDistance) break;
    }
    if (best >= kDistance) break;
  }
  const float distance = std::clamp(bestClear, kOutOfTheBody, kDistance);
  Vec3 at = focus_ + bestDir * distance;
  at.y = std::max(at.y, feet.y + kMinAboveFeet);
  // Wide enough for all of it, the wider the closer in.
  if (auto* camera = object().getComponent<platform::Camera>())
    camera->fieldOfView = std::clamp(glm::degrees(2.0f * std::atan(halfHeight_ / distance)), 30.0f, 100.0f);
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
    focus_ = glm::mix(focus_, wanted, t);
  }
  transform().lookAt(focus_);
}

}  // namespace game
