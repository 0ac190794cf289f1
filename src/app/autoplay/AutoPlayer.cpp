#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "app/autoplay/AimAngles.h"
#include "characters/BezierMover.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "characters/Mission4.h"
#include "characters/MissionCompletionScript.h"
#include "mission/Action_Bullet.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Slider.h"
#include "regions/RedBarrel.h"
#include "regions/RegionLevelSetup.h"

namespace app {

using game::CharacterGenericHandler;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kRayLength = 10000.0f;
// A target with nowhere to go is no hurry; one that stands still is not either.
constexpr float kNoHurry = 1000.0f;
// Seconds of urgency a target must gain before the aim leaves the one it is on.
constexpr float kSwitchMargin = 1.0f;
// Frames after a pull in which the shot may still leave the barrel: the
// trigger's delay and a little more.
constexpr int kTriggerFrames = 12;
// Frames between two looks over the whole scene for a more urgent target.
constexpr int kLookAroundFrames = 4;
// Half the height of the bullet's box, with a little to spare.
constexpr float kBulletHalfHeight = 0.03f;
// A barrel is worth its shot once a target stands this well inside its reach.
constexpr float kBlastMargin = 0.7f;
// Arrival thresholds are 1 to 3; count from the nearest.
constexpr float kArrivalReach = 1.0f;
// While the scope slider stands at its fully-out mark the rifle has just fired.
constexpr float kZoomedOutMark = game::Player_Controller::kZoomedOut - 0.5f;

using aim::pitchOf;
using aim::wrap180;
using aim::yawOf;

bool isHitTag(const std::string& tag) { return tag == "body" || tag == "head" || tag == "pedestrian"; }

bool belongsTo(const SceneObject* o, const SceneObject& owner) {
  for (; o; o = o->parent())
    if (o == &owner) return true;
  return false;
}

Vec3 worldPoint(const SceneObject& o, const Vec3& local) {
  return Vec3(o.transform().localToWorld() * glm::vec4(local, 1.0f));
}

// Where a person would put the crosshair on someone, best first: the chest,
// the upper body, the head, the legs (the head first when going for it);
// the head alone on one only a head shot hurts.
std::vector<Vec3> aimPointsOn(const SceneObject& owner, AimPart part) {
  std::vector<Vec3> body, head;
  std::vector<const SceneObject*> stack{&owner};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (o->tag() == "body" || o->tag() == "pedestrian") {
      if (auto* box = o->getComponent<platform::BoxCollider>(); box && box->enabled()) {
        const Vec3 up(0.0f, box->size.y * 0.3f, 0.0f);
        body.push_back(worldPoint(*o, box->center));
        body.push_back(worldPoint(*o, box->center + up));
        body.push_back(worldPoint(*o, box->center - up));
      }
    } else if (o->tag() == "head") {
      if (auto* sphere = o->getComponent<platform::SphereCollider>(); sphere && sphere->enabled())
        head.push_back(worldPoint(*o, sphere->center));
    }
    for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
  }
  std::vector<Vec3> out;
  if (auto* c = owner.getComponent<CharacterGenericHandler>(); c && c->headShotsOnly) return head;
  if (part == AimPart::Head) out.insert(out.end(), head.begin(), head.end());
  if (body.size() >= 2) out.insert(out.end(), body.begin(), body.begin() + 2);
  if (part == AimPart::Chest) out.insert(out.end(), head.begin(), head.end());
  if (body.size() >= 3) out.insert(out.end(), body.begin() + 2, body.end());
  return out;
}

}  // namespace

const char* lossCauseName(LossCause cause) {
  switch (cause) {
    case LossCause::None: return "none";
    case LossCause::Arrival: return "a target arrived";
    case LossCause::Blast: return "the crate blew up";
    case LossCause::Civilian: return "a civilian was shot";
    case LossCause::Health: return "health ran out";
  }
  return "none";
}

AutoPlayer::AutoPlayer(platform::Engine& engine, PlayPlan plan) : engine_(engine), plan_(plan) {}

bool AutoPlayer::findRig() {
  platform::Scene* scene = engine_.scene();
  if (!scene) return false;
  general_ = scene->firstOfType<game::General>();
  rifle_ = scene->firstOfType<game::Player_Controller>();
  ray_ = scene->firstOfType<game::Raycasting>();
  targets_ = missionTargets();
  if (auto* setup = scene->firstOfType<game::RegionLevelSetup>()) {
    targets_ = setup->targets;
    aims_ = setup->aimAt;
    barrels_ = scene->componentsOfType<game::RedBarrel>();
  }
  blasts_ = scene->componentsOfType<game::Mission4>();
  civilians_ = countCivilians();
  return general_ && rifle_ && ray_;
}

bool AutoPlayer::panelShown(SceneObject* panel) const { return panel && panel->activeInHierarchy(); }

MissionOutcome AutoPlayer::outcome() const {
  if (!general_) return MissionOutcome::Playing;
  if (panelShown(general_->end.completePanel)) return MissionOutcome::Won;
  if (panelShown(general_->end.failedUi)) return MissionOutcome::Lost;
  return MissionOutcome::Playing;
}

LossCause AutoPlayer::lossCause() const {
  if (outcome() != MissionOutcome::Lost) return LossCause::None;
  if (general_->alarm.health <= 0.0f) return LossCause::Health;
  if (civilianShot_) return LossCause::Civilian;
  if (game::Mission4::explode) return LossCause::Blast;
  return LossCause::Arrival;
}

// A shot civilian is destroyed; one that walked off is only switched off.
size_t AutoPlayer::countCivilians() const {
  return engine_.scene()->componentsOfType<game::DoNotKillCafcs>(true).size();
}

// The win rule's references for this mission: "mission3Char1" and the like.
// A dead character is only switched off, so the list holds for the mission.
std::vector<CharacterGenericHandler*> AutoPlayer::missionTargets() const {
  std::vector<CharacterGenericHandler*> out;
  auto* rules = engine_.scene()->firstOfType<game::MissionCompletionScript>();
  if (!rules || !engine_.services().profile) return out;
  const std::string prefix = "mission" + std::to_string(engine_.services().profile->getInt("currentmission")) + "Char";
  for (const auto& field : rules->type().fields) {
    const std::string& name = field->name();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (!std::all_of(rest.begin(), rest.end(), [](unsigned char ch) { return std::isdigit(ch); })) continue;
    if (auto* c = dynamic_cast<CharacterGenericHandler*>(field->referent(*rules, 0).component)) out.push_back(c);
  }
  return out;
}

namespace {
bool alive(const CharacterGenericHandler* c) {
  return c && !c->dead && !c->destroyRequested() && c->object().activeInHierarchy();
}
}  // namespace

// While what the level wants shot first (a barrel, a crane's hook) stands,
// only that; a barrel only once a target stands within its blast.
std::vector<CharacterGenericHandler*> AutoPlayer::liveTargets() const {
  std::vector<CharacterGenericHandler*> out;
  bool aimsStand = false;
  for (CharacterGenericHandler* c : aims_) {
    if (!alive(c)) continue;
    aimsStand = true;
    if (worthBlowing(*c)) out.push_back(c);
  }
  if (aimsStand) return out;
  for (CharacterGenericHandler* c : targets_)
    if (alive(c)) out.push_back(c);
  return out;
}

bool AutoPlayer::worthBlowing(const CharacterGenericHandler& aim) const {
  for (const game::RedBarrel* b : barrels_) {
    if (b->barrel != &aim) continue;
    const Vec3 at = aim.transform().position();
    for (const CharacterGenericHandler* t : targets_)
      if (alive(t) && glm::length(t->transform().position() - at) <= b->reach * kBlastMargin) return true;
    return false;
  }
  return true;
}

bool AutoPlayer::firstHitIs(const Vec3& from, const Vec3& to, const SceneObject& owner) const {
  const Vec3 d = to - from;
  if (glm::length(d) < 1e-3f) return false;
  platform::RaycastHit hit;
  if (!engine_.scene()->physics().raycast(from, glm::normalize(d), kRayLength, hit)) return false;
  return hit.object && isHitTag(hit.object->tag()) && belongsTo(hit.object, owner);
}

// The bullet camera's bullet leaves from below the eye and flies straight at
// its mark; a parapet that the eye sees over can still stop it. A careful
// player waits for a shot the bullet can make.
bool AutoPlayer::bulletPathClear(const Vec3& to, const SceneObject& owner) const {
  if (game::Raycasting::numberOfTargets > 1 || !ray_->instantiationPoint) return true;
  if (!owner.getComponent<CharacterGenericHandler>()) return true;  // a civilian falls to the ray itself
  const Vec3 spawn =
      ray_->instantiationPoint->transform().position() - Vec3(0.0f, game::Raycasting::kSpawnDrop, 0.0f);
  // The bullet is no thin line, and what stops it lies below: look along its
  // lower edge.
  return firstHitIs(spawn - Vec3(0.0f, kBulletHalfHeight, 0.0f), to, owner);
}

// Looks along a straight line from the rifle to each aim point in turn; the
// first point whose first hit is the owner's own hit box is the mark.
bool AutoPlayer::markInSight(SceneObject& owner, Mark& mark) const {
  const Vec3 from = ray_->transform().position();
  for (const Vec3& p : aimPointsOn(owner, aimPart_)) {
    if (!firstHitIs(from, p, owner) || !bulletPathClear(p, owner)) continue;
    mark = {&owner, p};
    return true;
  }
  return false;
}

// How soon this target does harm by arriving: its way to the goal over its
// walking speed; a stopped target that a crate blast watches has 5 s; a
// shooter whose death silences the return fire is due at once.
float AutoPlayer::secondsToGoal(const CharacterGenericHandler& c) const {
  // Where some shooters' deaths end the return fire, they go first once it runs.
  const bool silencer = &c == general_->alarm.m25 || &c == general_->alarm.m29_1 || &c == general_->alarm.m29_2;
  if (silencer && game::Player_Controller::chaosNow) return 0.0f;
  for (const game::Mission4* blast : blasts_)
    if (blast->character == &c && !(c.thisMover && c.thisMover->enabled())) return game::Mission4::kStopDelay;
  if (!c.destination || !c.thisMover || !c.thisMover->enabled() || c.thisMover->speed <= 0.0f) return kNoHurry;
  return std::max(0.0f, c.currentDistance() - kArrivalReach) / c.thisMover->speed;
}

// The target in sight that arrives first, counting the turn to it; the one
// already aimed at stays chosen unless another is clearly more urgent.
bool AutoPlayer::chooseTarget(Mark& mark) {
  const auto live = liveTargets();
  // Between glances around, the eye stays on the one it follows, and waits
  // for it while it is out of sight; only its death turns the eye at once.
  // A hidden one is looked for again at the next glance.
  if (framesToLookAround_ > 0 && aimedAt_) {
    --framesToLookAround_;
    for (CharacterGenericHandler* c : live) {
      if (&c->object() != aimedAt_) continue;
      if (followedInSight_) followedInSight_ = markInSight(*aimedAt_, mark);
      return followedInSight_;
    }
  }
  framesToLookAround_ = kLookAroundFrames;
  followedInSight_ = chooseAmongAll(live, mark);
  return followedInSight_;
}

bool AutoPlayer::chooseAmongAll(const std::vector<CharacterGenericHandler*>& live, Mark& mark) {
  const Vec3 from = ray_->transform().position();
  const Vec3 facing = ray_->transform().forward();
  float best = 1e9f, current = 1e9f;
  Mark bestMark, currentMark;
  for (CharacterGenericHandler* c : live) {
    Mark m;
    if (!markInSight(c->object(), m)) continue;
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(m.point - from), facing), -1.0f, 1.0f)));
    const float score = secondsToGoal(*c) + angle / kTurnSpeed;
    if (score < best) best = score, bestMark = m;
    if (m.owner == aimedAt_) current = score, currentMark = m;
  }
  if (!bestMark.owner) return false;
  mark = currentMark.owner && current <= best + kSwitchMargin ? currentMark : bestMark;
  return true;
}

bool AutoPlayer::chooseCivilian(Mark& mark) {
  if (aimedAt_ && aimedAt_->activeInHierarchy() && markInSight(*aimedAt_, mark)) return true;
  for (auto* civilian : engine_.scene()->componentsOfType<game::DoNotKillCafcs>())
    if (!civilian->dead && markInSight(civilian->object(), mark)) return true;
  return false;
}

// The mark as it will stand when the ray next looks: one frame on.
Vec3 AutoPlayer::led(const Mark& mark) {
  const Vec3 step = mark.owner == aimedAt_ ? mark.point - lastSeen_ : Vec3(0.0f);
  // A jump from one aim point to another is no movement.
  lastStep_ = glm::length(step) < 0.5f ? step : Vec3(0.0f);
  aimedAt_ = mark.owner;
  lastSeen_ = mark.point;
  return mark.point + lastStep_;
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
  // The rig turns by (pitch - vertical, yaw + horizontal), and the pad
  // multiplies a drag by its sensitivity.
  const float sensitivity = engine_.input().pad("cam").sensitivity;
  if ((h != 0.0f || v != 0.0f) && sensitivity > 0.0f) engine_.input().dragPad("cam", h / sensitivity, -v / sensitivity);
  return std::abs(dYaw) < kAimTolerance && std::abs(dPitch) < kAimTolerance;
}

bool AutoPlayer::lineOfFireOn(const SceneObject& owner) const {
  const platform::RaycastHit& hit = ray_->lastHit();
  return hit.object && isHitTag(hit.object->tag()) && belongsTo(hit.object, owner);
}

bool AutoPlayer::rifleReady() const {
  // detected 2 is a bullet camera's hit still waiting for its reload.
  return rifle_->isReady() && !game::Player_Controller::shootNow && game::Player_Controller::detected != 2 &&
         !game::Raycasting::shoot;
}

// The bullet camera slows time and takes the view away; the end screens stop it.
bool AutoPlayer::bulletCameraRuns() const { return engine_.time().timeScale != 1.0f; }

void AutoPlayer::step() {
  if (!general_ && !findRig()) return;
  ++frame_;
  if (game::General::fail && !failSeen_) {
    failSeen_ = true;
    civilianShot_ = countCivilians() < civilians_;
  }
  if (trace_) traceChanges();
  if (game::General::complete || game::General::fail || outcome() != MissionOutcome::Playing) return;
  if (plan_ == PlayPlan::Idle || bulletCameraRuns()) {
    settleFrames_ = 0;
    return;
  }
  if (plan_ == PlayPlan::MissShot) return fireIntoTheSky();
  Mark mark;
  const bool found = plan_ == PlayPlan::ShootCivilian ? chooseCivilian(mark) : chooseTarget(mark);
  aimAndFire(found, mark);
}

void AutoPlayer::aimAndFire(bool found, const Mark& mark) {
  // A pulled trigger fires after its delay unless the rifle is busy; once the
  // shot is away the rifle is no longer ready.
  if (triggerFrames_ > 0 && (--triggerFrames_ == 0 || !rifle_->isReady())) triggerFrames_ = 0;
  if (!found) {
    settleFrames_ = 0;
    return;
  }
  const bool onMark = turnTowards(led(mark));
  if (triggerFrames_ > 0) return;  // keep the crosshair on it until the shot is away
  // Raise the scope again once the last shot has dropped it.
  if (rifle_->zoomSlide && rifle_->zoomSlide->value > kShotZoom + 0.5f &&
      (rifle_->zoomSlide->value < kZoomedOutMark || rifle_->isReady()))
    rifle_->zoomSlide->setValue(kShotZoom);
  if (!rifleReady() || !rifle_->zoomed) {
    settleFrames_ = 0;
    return;
  }
  settleFrames_ = onMark && lineOfFireOn(*mark.owner) ? settleFrames_ + 1 : 0;
  if (settleFrames_ >= kSettleFrames) pullTrigger(mark);
}

// Well above the skyline, where the ray meets nothing.
void AutoPlayer::fireIntoTheSky() {
  if (shotsFired_ > 0) return;
  const platform::Transform& line = ray_->transform();
  const bool onMark = turnTowards(line.position() + Vec3(0.0f, 100.0f, 100.0f));
  settleFrames_ = onMark && rifleReady() && !ray_->lastHit().object ? settleFrames_ + 1 : 0;
  if (settleFrames_ < kSettleFrames) return;
  engine_.input().pressKey("a");
  ++shotsFired_;
  if (trace_) *trace_ << "frame " << frame_ << ": fire into the sky\n";
}

void AutoPlayer::pullTrigger(const Mark& mark) {
  engine_.input().pressKey("a");
  ++shotsFired_;
  settleFrames_ = 0;
  triggerFrames_ = kTriggerFrames;
  if (!trace_) return;
  const platform::RaycastHit& hit = ray_->lastHit();
  *trace_ << "frame " << frame_ << ": fire at " << mark.owner->path() << ", ray on "
          << (hit.object ? hit.object->path() + " [" + hit.object->tag() + "]" : std::string("nothing")) << " at "
          << hit.distance << "\n";
}

void AutoPlayer::traceChanges() {
  std::ostringstream flags;
  flags << "alarm " << game::Player_Controller::chaosNow << " complete " << game::General::complete << " fail "
        << game::General::fail << " health " << general_->alarm.health << " targets left "
        << game::Raycasting::numberOfTargets << " live " << liveTargets().size() << " rifle "
        << (rifle_->isReady() ? "ready" : "busy") << " timescale "
        << (engine_.time().timeScale == 1.0f ? "1" : engine_.time().timeScale == 0.0f ? "0" : "slow");
  // The struck object is named once, at the impact: it may be gone later.
  if (!game::Action_Bullet::trueHit) struck_.clear();
  else if (struck_.empty() && game::Action_Bullet::hitObject) struck_ = game::Action_Bullet::hitObject->path();
  if (!struck_.empty()) flags << " bullet struck " << struck_;
  if (flags.str() == lastFlags_) return;
  lastFlags_ = flags.str();
  *trace_ << "frame " << frame_ << ": " << lastFlags_ << "\n";
}

}  // namespace app
