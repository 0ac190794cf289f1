#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CharacterGenericHandler.h"
#include "characters/MissionCompletionScript.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Slider.h"

namespace app {

using game::CharacterGenericHandler;
using platform::Vec3;

namespace {

float yawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
// Positive pitch looks down, as the rig turns.
float pitchOf(const Vec3& d) { return -glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))); }
float wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

// The target's body hit box, else its head, else the character itself.
platform::SceneObject* aimBox(CharacterGenericHandler& c) {
  platform::SceneObject* head = nullptr;
  std::vector<platform::SceneObject*> stack{&c.object()};
  while (!stack.empty()) {
    platform::SceneObject* o = stack.back();
    stack.pop_back();
    if (o->activeInHierarchy() && o->tag() == "body") return o;
    if (!head && o->activeInHierarchy() && o->tag() == "head") head = o;
    for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
  }
  return head ? head : &c.object();
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, PlayPlan plan) : engine_(engine), plan_(plan) {}

bool AutoPlayer::findRig() {
  platform::Scene* scene = engine_.scene();
  if (!scene) return false;
  general_ = scene->firstOfType<game::General>();
  rifle_ = scene->firstOfType<game::Player_Controller>();
  ray_ = scene->firstOfType<game::Raycasting>();
  return general_ && rifle_ && ray_;
}

bool AutoPlayer::panelShown(platform::SceneObject* panel) const { return panel && panel->activeInHierarchy(); }

MissionOutcome AutoPlayer::outcome() const {
  if (!general_) return MissionOutcome::Playing;
  if (panelShown(general_->completePanel)) return MissionOutcome::Won;
  if (panelShown(general_->failedUi)) return MissionOutcome::Lost;
  return MissionOutcome::Playing;
}

std::vector<CharacterGenericHandler*> AutoPlayer::liveTargets() const {
  std::vector<CharacterGenericHandler*> out;
  auto* rules = engine_.scene()->firstOfType<game::MissionCompletionScript>();
  if (!rules || !engine_.services().profile) return out;
  // The win rule's references for this mission: "mission3Char1" and the like.
  const std::string prefix = "mission" + std::to_string(engine_.services().profile->getInt("currentmission")) + "Char";
  for (const auto& field : rules->type().fields) {
    const std::string& name = field->name();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (!rest.empty() && !std::all_of(rest.begin(), rest.end(), ::isdigit)) continue;
    auto* c = dynamic_cast<CharacterGenericHandler*>(field->referent(*rules, 0).component);
    if (c && !c->dead && !c->destroyRequested() && c->object().activeInHierarchy()) out.push_back(c);
  }
  return out;
}

CharacterGenericHandler* AutoPlayer::nearestToCrosshair(const std::vector<CharacterGenericHandler*>& targets) const {
  const platform::Transform& line = ray_->transform();
  CharacterGenericHandler* best = nullptr;
  float bestAngle = 1e9f;
  for (CharacterGenericHandler* c : targets) {
    const Vec3 d = glm::normalize(aimBox(*c)->transform().position() - line.position());
    const float angle = std::acos(std::clamp(glm::dot(d, line.forward()), -1.0f, 1.0f));
    if (angle < bestAngle) {
      bestAngle = angle;
      best = c;
    }
  }
  return best;
}

Vec3 AutoPlayer::aimPoint(CharacterGenericHandler& target) {
  const Vec3 seen = aimBox(target)->transform().position();
  const float dt = engine_.time().unscaledDeltaTime > 0 ? engine_.time().deltaTime : 0.0f;
  if (&target == aimedAt_ && dt > 0) velocity_ = (seen - lastSeen_) / dt;
  if (&target != aimedAt_) velocity_ = Vec3(0.0f);
  aimedAt_ = &target;
  lastSeen_ = seen;
  // Lead a walker by the time the trigger takes to fire.
  return seen + velocity_ * game::Player_Controller::kFiringDelay;
}

bool AutoPlayer::turnTowards(const Vec3& point) {
  const platform::Transform& line = ray_->transform();
  const Vec3 want = glm::normalize(point - line.position());
  const Vec3 have = line.forward();
  const float dYaw = wrap180(yawOf(want) - yawOf(have));
  const float dPitch = pitchOf(want) - pitchOf(have);
  const float maxStep = kTurnSpeed * engine_.time().unscaledDeltaTime;
  const float h = std::clamp(dYaw, -maxStep, maxStep);
  const float v = std::clamp(dPitch, -maxStep, maxStep);
  // The rig takes (pitch - vertical, yaw + horizontal).
  if (h != 0.0f || v != 0.0f) engine_.input().setPadAxes("cam", h, -v);
  return std::abs(dYaw) < kAimTolerance && std::abs(dPitch) < kAimTolerance;
}

bool AutoPlayer::lineOfFireHits(const CharacterGenericHandler& target) const {
  const platform::RaycastHit& hit = ray_->lastHit();
  if (!hit.object) return false;
  const std::string& tag = hit.object->tag();
  if (tag != "body" && tag != "head") return false;
  return hit.object->getComponentInParent<CharacterGenericHandler>() == &target;
}

bool AutoPlayer::rifleReady() const {
  // detected 1 only says the ray rests on the last target; 2 is a bullet
  // camera's hit still waiting for its reload.
  return rifle_->isReady() && !game::Player_Controller::shootNow && game::Player_Controller::detected != 2 &&
         !game::Raycasting::shoot && engine_.time().timeScale == 1.0f;
}

void AutoPlayer::step() {
  if (!general_ && !findRig()) return;
  if (game::General::complete || game::General::fail || outcome() != MissionOutcome::Playing) return;
  if (!rifleReady()) {
    settleFrames_ = 0;
    return;
  }
  if (plan_ == PlayPlan::Idle) return;
  if (plan_ == PlayPlan::ShootCivilian) return shootACivilian();
  const auto targets = liveTargets();
  if (targets.empty()) return;
  CharacterGenericHandler* target = nearestToCrosshair(targets);
  const bool onTarget = turnTowards(aimPoint(*target));
  if (rifle_->zoomSlide && rifle_->zoomSlide->value > kShotZoom + 0.5f) rifle_->zoomSlide->setValue(kShotZoom);
  // Hold steady a few frames so the ray's last step saw this aim.
  settleFrames_ = onTarget ? settleFrames_ + 1 : 0;
  if (settleFrames_ >= 3 && lineOfFireHits(*target)) {
    engine_.input().pressKey("a");
    ++shotsFired_;
    settleFrames_ = 0;
  }
}

void AutoPlayer::shootACivilian() {
  platform::SceneObject* civilian = nullptr;
  for (platform::SceneObject* o : engine_.scene()->findAllWithTag("pedestrian"))
    if (o->activeInHierarchy()) {
      civilian = o;
      break;
    }
  if (!civilian) return;
  const bool onTarget = turnTowards(civilian->transform().position());
  settleFrames_ = onTarget ? settleFrames_ + 1 : 0;
  const platform::RaycastHit& hit = ray_->lastHit();
  if (settleFrames_ >= 3 && hit.object && hit.object->tag() == "pedestrian") {
    engine_.input().pressKey("a");
    ++shotsFired_;
    settleFrames_ = 0;
  }
}

}  // namespace app
