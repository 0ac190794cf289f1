/*
 * Flies a bullet to a marker set on the aimed point, then deals the damage, spawns the effects and
 * holds an impact view before giving the screen back and destroying itself. start takes the shot
 * from Raycasting's static fields, and update steers and watches the distance. The flight ends
 * either by coming close enough to the marker (SastaCollision) or by a physics contact
 * (onCollision, settled later by takeNearestContact). impacted_ lets just one of the two count,
 * and both finish in commonImpact. The engine's time scale is shared with the pause and other
 * screens, so a scale of 0 has to be left alone.
 */
#include "mission/Action_Bullet.h"

#include <algorithm>

#include "characters/CharacterGenericHandler.h"
#include "characters/NewEffectCamera.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/view/Camera.h"
#include "platform/view/Effect.h"
#include "platform/view/Shape.h"

namespace game {

// Cleared in start and set at impact, so it speaks for the bullet now in the scene.
bool Action_Bullet::trueHit = false;
platform::SceneObject* Action_Bullet::hitObject = nullptr;

namespace {
[[maybe_unused]] const bool trueHitReg = platform::registerStatic("Action_Bullet", "trueHit", &Action_Bullet::trueHit);
[[maybe_unused]] const bool hitObjectReg =
    platform::registerStatic("Action_Bullet", "hitObject", &Action_Bullet::hitObject);

constexpr const char* kMarkerTag = "target";

// Searches depth first, the object itself before its children, without asking whether it is
// switched on.
platform::SceneObject* findTaggedAnywhere(platform::SceneObject& o, std::string_view tag) {
  if (o.compareTag(tag)) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (platform::SceneObject* found = findTaggedAnywhere(*o.child(i), tag)) return found;
  return nullptr;
}
}  // namespace

SNIPER_DEFINE_TYPE(Action_Bullet, "Action_Bullet", [](auto& t) {
  t.field("mainCamera", &Action_Bullet::mainCamera);
  t.field("headShot", &Action_Bullet::headShot);
  t.field("effectCam", &Action_Bullet::effectCam);
  t.field("Camera", &Action_Bullet::Camera);
  t.field("Canvas", &Action_Bullet::Canvas);
  t.field("touchUi", &Action_Bullet::touchUi);
  t.field("noScopePanel", &Action_Bullet::noScopePanel);
  t.field("speed", &Action_Bullet::speed);
  t.field("targetParent", &Action_Bullet::targetParent);
  t.field("target", &Action_Bullet::target);
  t.field("impactEffect", &Action_Bullet::impactEffect);
  t.field("bloodeffect", &Action_Bullet::bloodeffect);
  t.field("bulletMesh", &Action_Bullet::bulletMesh);
  t.field("slowMo", &Action_Bullet::slowMo);
  t.field("deathTime", &Action_Bullet::deathTime);
  t.field("distance", &Action_Bullet::distance);
  t.field("once", &Action_Bullet::once);
  t.field("bulletBack", &Action_Bullet::bulletBack);
  t.field("trailColor", &Action_Bullet::trailColor);
  t.field("orange", &Action_Bullet::orange);
  t.field("blue", &Action_Bullet::blue);
  t.field("red", &Action_Bullet::red);
  t.field("tOrange", &Action_Bullet::tOrange);
  t.field("tblue", &Action_Bullet::tblue);
  t.field("tRed", &Action_Bullet::tRed);
  t.field("rando", &Action_Bullet::rando);
  t.field("travelingSound", &Action_Bullet::travelingSound);
  t.field("init", &Action_Bullet::init);
  t.field("thisCol", &Action_Bullet::thisCol);
  t.field("dfauq", &Action_Bullet::dfauq);
  t.operation("ChangingBulletColor", &Action_Bullet::ChangingBulletColor);
  t.operation("SastaCollision", &Action_Bullet::SastaCollision);
  t.field("overlay", &Action_Bullet::overlay);
  t.field("skipHint", &Action_Bullet::skipHint);
  t.operation("SkipFlight", &Action_Bullet::SkipFlight);
  t.operation("PauseButton", &Action_Bullet::PauseButton);
})

float& Action_Bullet::timeScale() const { return engine().time().timeScale; }
float Action_Bullet::frameTime() const { return engine().time().deltaTime; }

void Action_Bullet::show(platform::SceneObject* o, bool visible) {
  if (o) o->setActive(visible);
}

// The hit object may be a single body part, so the character is looked for upwards from it. Null,
// an object with no character above it, or a hit that hitCounts turns down costs no health.
void Action_Bullet::damage(platform::SceneObject* hit, bool onHead) {
  if (!hit) return;
  auto* character = hit->getComponentInParent<CharacterGenericHandler>();
  if (character && character->hitCounts(onHead)) character->health -= kDamage;
}

void Action_Bullet::awake() {
  dfauq = false;
  // The pointer is kept so that switchToImpactCamera can bring the touch controls back; a new
  // search by tag could miss them once hidden.
  touchUi = scene().findWithTag("touch");
  show(touchUi, false);
}

void Action_Bullet::start() {
  thisCol = object().getComponent<platform::BoxCollider>();
  init = false;
  timeScale() = kLaunchTimeScale;
  travelingSound = object().getComponent<platform::AudioSource>();
  platform::Random* random = engine().services().random;
  rando = random ? random->range(1, 4) : fallbackRandom_.range(1, 4);
  if (platform::SceneObject* sound = scene().findWithTag("headshot")) headShot = sound->getComponent<platform::AudioSource>();
  trueHit = false;
  targetParent = Raycasting::targetparent;
  once = false;
  speed = kFlightSpeed;
  // Has to run before the hides below: the search by tag passes over switched-off objects, which
  // is why findMarker has a second search.
  findSceneParts();
  show(noScopePanel, false);
  show(Canvas, false);
  show(Camera, false);
  deathTime = kImpactView;
  fixMarkerOnTarget();
  if (Raycasting::headShot || Raycasting::bodyShot) {
    faceTarget();
    Raycasting::headShot = false;
    Raycasting::bodyShot = false;
  }
  slowMo = false;
  ChangingBulletColor();
  show(overlay, true);
}

void Action_Bullet::findSceneParts() {
  target = findMarker();
  if (platform::SceneObject* cam = scene().findWithTag(platform::Camera::kMainTag)) Camera = cam;
  if (platform::SceneObject* canvas = scene().findWithTag("canvas")) Canvas = canvas;
  // The panel is found by position, as the first child of the canvas's third child, so reordering
  // the canvas changes what is hidden here.
  if (Canvas && Canvas->childCount() > 2 && Canvas->child(2)->childCount() > 0) noScopePanel = Canvas->child(2)->child(0);
}

platform::SceneObject* Action_Bullet::findMarker() const {
  if (platform::SceneObject* marker = scene().findWithTag(kMarkerTag)) return marker;
  // A marker left on a character that has since died is switched off with
  // it; take it back rather than fly without one.
  for (const auto& root : scene().roots())
    if (platform::SceneObject* marker = findTaggedAnywhere(*root, kMarkerTag)) return marker;
  return nullptr;
}

void Action_Bullet::fixMarkerOnTarget() {
  if (!target) return;
  target->transform().setPosition(Raycasting::target);
  // Riding on the character, the marker follows it as it walks.
  target->setParent(targetParent);
}

void Action_Bullet::faceTarget() {
  if (target) transform().lookAt(target->transform().position());
}

void Action_Bullet::ChangingBulletColor() {
  // A rando of 2 gives blue with tblue; a value outside 1 to 3 leaves both colours as they are.
  const platform::Vec4* bulletColour = rando == 1 ? &orange : rando == 2 ? &blue : rando == 3 ? &red : nullptr;
  const platform::Vec4* trailColour = rando == 1 ? &tOrange : rando == 2 ? &tblue : rando == 3 ? &tRed : nullptr;
  if (!bulletColour) return;
  if (bulletBack) bulletBack->color = *bulletColour;
  if (trailColor) trailColor->color = *trailColour;
}

// A step's contacts are all in once the step is over: the next step or the
// frame step takes the nearest.
void Action_Bullet::fixedUpdate() {
  // The last step's contact is settled before the pose is saved. The other way round,
  // positionBeforeStep_ would already hold the pose after that contact and there would be nothing
  // to go back to.
  takeNearestContact();
  positionBeforeStep_ = transform().position();
  rotationBeforeStep_ = transform().rotation();
}

void Action_Bullet::update() {
  takeNearestContact();
  // A time scale of 0 is the pause's, the settings' or an end screen's: the
  // steps below would set the bullet's own again and run the game on
  // under the screen.
  if (timeScale() == 0.0f) return;
  if (engine().input().keyDown(kSkipKey)) SkipFlight();
  // Measured after a possible skip, so the near-target steps below react in the same frame. Once
  // the impact clears target, the last distance stays.
  if (target) distance = glm::length(target->transform().position() - transform().position());
  // One routine is started per frame, and each makes a single easing step after its wait, so the
  // time scale climbs frame by frame until init ends it.
  startRoutine(InitialRoutine());
  ChangingBulletColor();
  if (distance > kNearDistance && target) faceTarget();
  if (distance < kNearDistance) {
    faceTarget();
    timeScale() = kNearTimeScale;
  }
  // dfauq keeps this to one pass. If a contact has already ended the flight, SastaCollision
  // returns at once because impacted_ is set.
  if (distance <= kImpactDistance && !dfauq) {
    if (target) target->setParent(nullptr);
    SastaCollision();
    dfauq = true;
  }
  const bool impactView = effectCam ? effectCam->object().activeInHierarchy() : impacted_;
  // Stands after the near-target block because distance stays small after an impact there, and
  // that block would otherwise leave its own time scale in force.
  if (impactView && hitObject) {
    timeScale() = kImpactTimeScale;
    aimImpactCamera();
  }
  flyAndSpin();
  show(skipHint, !impactView && distance > kNearDistance && skipAllowed());
  if (!impactView) return;
  showImpactView();
}

void Action_Bullet::PauseButton() {
  General* general = scene().firstOfType<General>();
  if (!general) return;
  general->hud.PauseFunction();
  general->hud.CanvasCheck();
}

bool Action_Bullet::skipAllowed() const {
  // The setting defaults to 1, so skipping is allowed until a 0 is stored, and also when there is
  // no profile.
  const platform::ProfileStore* profile = engine().services().profile;
  return !profile || profile->getInt(kSkipPref, 1) != 0;
}

float Action_Bullet::colliderReach() const {
  // How far the collider's front lies ahead of the bullet's origin: a centre at z 2 with a length
  // of 4 would give 2 + 2 = 4.
  return thisCol ? thisCol->center.z + thisCol->size.z * 0.5f : 0.0f;
}

void Action_Bullet::SkipFlight() {
  if (impacted_ || touched_ || !target || !skipAllowed()) return;
  const platform::Vec3 from = transform().position();
  const platform::Vec3 to = target->transform().position();
  const float left = glm::length(to - from);
  // Closer than this there is nothing to skip, and the division below never meets a zero length.
  if (left <= kNearDistance) return;
  const platform::Vec3 way = (to - from) / left;
  // Stops kSkipInside within the near distance. If 50 were left, with a near distance of 10 and 1
  // inside, the bullet would travel 41 and have 9 to go, which sets off the near-target steps.
  float travel = left - kNearDistance + kSkipInside;
  // Whatever stands in the way still stops the bullet: it goes no further
  // than where its collider's front meets it.
  const float reach = colliderReach() + kSkipInside;
  platform::RaycastHit hit;
  if (scene().physics().raycast(from + way * reach, way, travel, hit)) travel = std::min(travel, hit.distance);
  transform().setPosition(from + way * travel);
  faceTarget();
}

void Action_Bullet::flyAndSpin() {
  // The path depends on frame time, but the spin below is a fixed angle per frame. With speed 0
  // after the impact, both stand still.
  transform().translate(transform().forward() * (speed * frameTime()));
  if (!bulletMesh) return;
  platform::Transform& mesh = bulletMesh->transform();
  const platform::Quat spin = glm::angleAxis(glm::radians(speed * kSpinPerSpeed), platform::Vec3(0, 0, 1));
  mesh.setLocalRotation(glm::normalize(mesh.localRotation() * spin));
}

void Action_Bullet::showImpactView() {
  if (!once) {
    if (hitObject) aimImpactCamera();
    once = true;
  }
  if (deathTime > 0.0f) {
    if (!slowMo) {
      timeScale() = kImpactTimeScale;
      slowMo = true;
    }
    deathTime -= frameTime();
    timeScale() += kImpactDrift;
  }
  // Not an else: the view ends in the same frame the countdown runs out.
  if (deathTime <= 0.0f) endImpactView();
}

void Action_Bullet::endImpactView() {
  timeScale() = 1.0f;
  show(Camera, true);
  show(Canvas, true);
  show(noScopePanel, true);
  // A bullet that hangs under a parent takes the parent with it. The time scale and the views are
  // restored first, as this object will not be there to do it later.
  platform::SceneObject* spawned = object().parent() ? object().parent() : &object();
  spawned->destroy();
}

platform::Routine Action_Bullet::InitialRoutine() {
  co_await platform::Wait(kEaseWait);
  float& scale = timeScale();
  // A step due in the frame a pause (or the settings) stopped time in still
  // holds that frame's time; taken, it would lift the scale off 0 and run
  // the flight and the mission on under the pause screen.
  if (init || scale == 0.0f) co_return;
  // With a frame time of 0.02 a step adds 0.04; the step that reaches the cruise scale is cut back
  // to it and sets init, so routines still waiting do nothing.
  if (scale < kCruiseTimeScale) scale += 2.0f * frameTime();
  if (scale >= kCruiseTimeScale) {
    scale = kCruiseTimeScale;
    init = true;
  }
}

// Faces the hit object; a framing impact camera instead shows the victim's
// head and chest from the side and follows the fall.
void Action_Bullet::aimImpactCamera() {
  if (!effectCam) return;
  if (auto* framing = effectCam->object().getComponent<NewEffectCamera>()) {
    // The view is set up once from the impact point, the character as a whole rather than the part
    // hit, and the flight direction; later calls just follow. Callers make sure hitObject is not
    // null.
    if (!framed_) {
      platform::SceneObject* victim = hitObject;
      if (auto* character = hitObject->getComponentInParent<CharacterGenericHandler>()) victim = &character->object();
      framing->frame(impactPoint_, victim->transform().position(), transform().forward());
      framed_ = true;
    }
    framing->follow();
    return;
  }
  effectCam->transform().lookAt(hitObject->transform().position());
}

void Action_Bullet::switchToImpactCamera() {
  // Taken here because commonImpact, which both impact paths call afterwards, clears target.
  impactPoint_ = target ? target->transform().position() : transform().position();
  speed = 0.0f;
  // The display and its own pause button come back.
  show(overlay, false);
  show(mainCamera, false);
  show(touchUi, true);
  if (effectCam) show(&effectCam->object(), true);
  trueHit = true;
}

void Action_Bullet::SastaCollision() {
  if (impacted_) return;
  impacted_ = true;
  if (!dfauq) {
    if (target) target->setParent(nullptr);
    dfauq = true;
  }
  switchToImpactCamera();
  hitObject = Raycasting::targetparent;
  // start cleared headShot, so unless it was raised during the flight, bulletAtHead decides
  // whether the damage counts as a head hit.
  if (Raycasting::headShot) {
    damage(hitObject, true);
    if (headShot) headShot->play();
  } else {
    Raycasting::headShot = false;
    damage(hitObject, Raycasting::bulletAtHead);
  }
  commonImpact(hitObject);
}

// The collider reaches far ahead, so in one step it may touch the head and
// the wall behind it: what lies nearer along the flight was struck first.
void Action_Bullet::onCollision(const platform::Contact& contact) {
  if (impacted_) return;
  // Distance measured along the flight direction: a head at 3 replaces a wall at 5, while an equal
  // distance keeps the contact that came first.
  const float along = glm::dot(contact.point - transform().position(), transform().forward());
  if (touched_ && along >= touchedAlong_) return;
  touched_ = contact.other;
  touchedAlong_ = along;
}

void Action_Bullet::takeNearestContact() {
  platform::SceneObject* other = touched_;
  // Cleared at once so that a contact is used a single time, whichever of update and fixedUpdate
  // gets here first.
  touched_ = nullptr;
  if (!other) return;
  // Undoes what the physics step did to the bullet's pose, so the impact view is built from the
  // direction it was flying in.
  transform().setPosition(positionBeforeStep_);
  transform().setRotation(rotationBeforeStep_);
  impactOnCollision(other);
}

void Action_Bullet::impactOnCollision(platform::SceneObject* other) {
  if (impacted_) return;
  impacted_ = true;
  switchToImpactCamera();
  hitObject = other;
  // The tag decides the damage. An object tagged neither head nor body takes none, yet still gets
  // the impact view and the effects.
  if (other && other->compareTag("head")) {
    Raycasting::headShot = true;
    damage(other, true);
    if (headShot) headShot->play();
  } else if (other && other->compareTag("body")) {
    Raycasting::headShot = false;
    damage(other, false);
  }
  commonImpact(other);
}

void Action_Bullet::commonImpact(platform::SceneObject* at) {
  // With the collider off and the rigid body removed below, the spent bullet makes no more
  // contacts while the impact view runs.
  if (thisCol) thisCol->setEnabled(false);
  Player_Controller::detected = 2;
  if (travelingSound) travelingSound->stop();
  target = nullptr;
  trueHit = true;
  speed = 0.0f;
  show(Canvas, true);
  if (auto* body = object().getComponent<platform::Rigidbody>()) body->destroy();
  // The effects appear at the hit object's own origin and rotation, not at the contact point; the
  // bullet's pose serves when there is no object.
  const platform::Transform& where = at ? at->transform() : transform();
  const platform::Vec3 position = where.position();
  const platform::Quat rotation = where.rotation();
  if (impactEffect) scene().instantiate(*impactEffect, position, rotation);
  for (int i = 0; bloodeffect && i < kBloodSpawns; ++i) scene().instantiate(*bloodeffect, position, rotation);
  show(bulletMesh, false);
  show(Camera, true);
  timeScale() = kImpactTimeScale;
}

}  // namespace game
