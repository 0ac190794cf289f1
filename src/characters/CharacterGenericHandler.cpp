/*
 * Drives one armed or unarmed character through a fixed sequence each frame: measure the distance
 * to its destination and apply the mission's arrival rule, play the animation of releventState,
 * react to the alarm, then handle death. releventState carries decisions between the steps, so
 * their order decides which writer wins. Results go out through the static MissionState flags and
 * counter, which all characters share. Shots arrive separately through takeShot(), and the death
 * they cause is carried out by a later step of update().
 */
#include "characters/CharacterGenericHandler.h"

#include "characters/BezierMover.h"
#include "characters/Mission4.h"
#include "platform/Engine.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/clock/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "profile/MissionState.h"

namespace game {

// start() overwrites health, dead and once, and also thisMover and thisAnimation when the object
// itself has such a component, so values set here for those do not last.
SNIPER_DEFINE_TYPE(CharacterGenericHandler, "CharacterGenericHandler", [](auto& t) {
  t.field("characterClass", &CharacterGenericHandler::characterClass);
  t.field("thisMover", &CharacterGenericHandler::thisMover);
  t.field("thisAnimation", &CharacterGenericHandler::thisAnimation);
  t.field("health", &CharacterGenericHandler::health);
  t.field("dead", &CharacterGenericHandler::dead);
  t.field("destination", &CharacterGenericHandler::destination);
  t.field("releventState", &CharacterGenericHandler::releventState);
  t.field("thisRagdoll", &CharacterGenericHandler::thisRagdoll);
  t.field("lookingDirection", &CharacterGenericHandler::lookingDirection);
  t.field("muzzleFlash", &CharacterGenericHandler::muzzleFlash);
  t.field("soldierType", &CharacterGenericHandler::soldierType);
  t.field("distance", &CharacterGenericHandler::distance);
  t.field("once", &CharacterGenericHandler::once);
  t.field("destination2", &CharacterGenericHandler::destination2);
  t.field("gun", &CharacterGenericHandler::gun);
  t.field("irraleventSounds", &CharacterGenericHandler::irraleventSounds);
  t.field("deathSound", &CharacterGenericHandler::deathSound);
  t.field("shotsToKill", &CharacterGenericHandler::shotsToKill);
  t.field("headShotsOnly", &CharacterGenericHandler::headShotsOnly);
})

namespace {

constexpr float kDropHeight = 1.0f;
constexpr float kFailDelay = 1.0f;
constexpr float kDestinationChangeDelay = 2.0f;
// Range in seconds from which each on or off phase of the muzzle flash is drawn.
constexpr float kFlashMin = 0.05f;
constexpr float kFlashMax = 0.1f;

bool isState(const std::string& state, const char* name) { return state == name; }

}  // namespace

// A mover or animation player on the object itself takes precedence over a reference set
// beforehand; without one, that reference is kept.
void CharacterGenericHandler::start() {
  once = false;
  if (auto* mover = object().getComponent<BezierMover>()) thisMover = mover;
  if (auto* anim = object().getComponent<platform::AnimationPlayer>()) thisAnimation = anim;
  health = kFullHealth;
  dead = false;
}

// The state's animation runs after the arrival rule, so a walking or running
// character that a failing rule stops is set going again by its own state;
// the mission is lost by then, and only the rules that also change the state
// ("shoot", "work") leave it standing.
void CharacterGenericHandler::update() {
  measureAndApplyMissionRule();
  animateState();
  reactToAlarm();
  // Runs once per life, guarded by once. Health is tested only afterwards, so a character whose
  // health runs out dies in the next frame, while one killed by takeShot() dies in this step.
  if (dead && !once) runDeathSequence();
  if (health <= 0.0f) dead = true;
}

int CharacterGenericHandler::currentMission() const { return MissionState::rulesInForce(engine().services().profile); }

// --- step 1: measuring and the mission's arrival rule ---

void CharacterGenericHandler::measureAndApplyMissionRule() {
  // Without a destination no mission rule runs at all, not even the ones that raise the alarm
  // regardless of distance.
  if (!destination) return;
  // destination2 takes precedence as soon as it is set; bombMissionSequence() uses this to
  // redirect the character.
  const platform::SceneObject* point = destination2 ? destination2 : destination;
  distance = glm::length(object().transform().position() - point->transform().position());
  applyMissionRule(currentMission());
}

// Arrival has one of two outcomes: the mission fails, or the character stops and starts shooting.
// Arrival distances run from 1 to 3 units depending on the mission.
void CharacterGenericHandler::applyMissionRule(int mission) {
  auto fail = [] { MissionState::fail = true; };
  switch (mission) {
    case 1: case 2: case 5: case 7: case 9: case 20:
      if (distance <= 1.0f) { stopMover(); fail(); }
      break;
    case 3: case 8: case 10: case 13: case 18: case 22:
      if (distance <= 1.0f) { stopMover(); releventState = "shoot"; }
      break;
    case 4: case 11:
      bombMissionSequence();
      break;
    case 6:
      if (distance <= 3.0f) {
        if (thisAnimation) thisAnimation->stop();
        stopMover();
        fail();
      }
      break;
    case 14:
      if (distance <= 2.0f) {
        if (thisAnimation) thisAnimation->crossFade("rifleidle");
        stopMover();
        fail();
      }
      break;
    case 15: case 16:
      if (distance <= 2.0f) {
        if (thisAnimation) thisAnimation->crossFade("idle");
        stopMover();
        fail();
      }
      break;
    case 19:
      if (distance <= 1.0f) {
        // The same arrival means different things by class: an armed character opens fire, an
        // unarmed one loses the mission.
        if (characterClass == kArmed) {
          stopMover();
          releventState = "shoot";
        } else if (characterClass == kUnarmed) {
          releventState = "idle";
          stopMover();
          fail();
        }
      }
      break;
    case 21:
      // Raised every frame whatever the distance, and shared, so one character with a destination
      // alarms all of them.
      MissionState::chaosNow = true;
      break;
    case 23:
      // Soldiers of any other type may come this close without effect.
      if (distance <= 1.0f && soldierType == "runner") { stopMover(); releventState = "shoot"; }
      break;
    case 24: case 26: case 27: case 29:
      if (distance <= 2.0f) fail();
      break;
    case 25:
      if (distance <= 1.0f) { stopMover(); fail(); }
      MissionState::chaosNow = true;
      break;
    case 28:
      if (distance <= 3.0f) fail();
      break;
    case 30:
      if (distance <= 1.0f) {
        stopMover();
        if (characterClass == kUnarmed) fail();
        else releventState = "shoot";
      }
      MissionState::chaosNow = true;
      break;
    default:
      break;  // 12, 17 and anything else: no rule
  }
}

// The bomb missions: work at the spot, then run for the "wtf" object once
// the escape begins; reaching it loses the mission.
void CharacterGenericHandler::bombMissionSequence() {
  // The loss comes 1 s after the explosion flag is seen, not at once.
  if (Mission4::explode) startRoutine(FailingRoutine());
  if (distance <= 1.0f) {
    if (thisMover) thisMover->speed = 0.0f;
    // Stopped here because the armed "work" state plays its clip without touching the mover.
    stopMover();
    releventState = "work";
    platform::SceneObject* wtf = scene().findWithTag("wtf");
    // The distance of this frame is already measured; the new point counts from the next frame on.
    destination2 = wtf;
    startRoutine(DestinationChanging());
  }
  // Comes after the arrival block so that "running" overrides "work". moveAlongPath() then enables
  // the mover again and replaces the zero speed.
  if (Mission4::chutiyap) {
    releventState = "running";
    if (distance <= 1.0f) MissionState::fail = true;
  }
}

// --- step 2: the state's animation ---

void CharacterGenericHandler::animateState() {
  if (characterClass == kArmed) animateArmed();
  else if (characterClass == kUnarmed) animateUnarmed();
}

// Runs every frame, so each branch must bear repetition. A state that matches no branch, such as
// the empty one left by death, changes nothing.
void CharacterGenericHandler::animateArmed() {
  const std::string& s = releventState;
  if (isState(s, "idle")) {
    crossFadeTo("rifleidle");
  } else if (isState(s, "talking")) {
    crossFadeTo("talking");
  } else if (isState(s, "walking")) {
    moveAlongPath(1.0f);
    crossFadeTo("riflewalk");
  } else if (isState(s, "running")) {
    moveAlongPath(2.0f);
    crossFadeTo("riflerun");
  } else if (isState(s, "work")) {
    crossFadeTo("work");
  } else if (isState(s, "shoot")) {
    startShootingLoop();
    stopMover();
    crossFadeTo("shoot");
    // Turned again each frame, so the soldier keeps facing a point that moves.
    if (lookingDirection) object().transform().lookAt(lookingDirection->transform().position());
  }
}

void CharacterGenericHandler::animateUnarmed() {
  const std::string& s = releventState;
  if (isState(s, "idle")) {
    crossFadeTo("Idle");
  } else if (isState(s, "talking")) {
    crossFadeTo("talking");
  } else if (isState(s, "walking")) {
    moveAlongPath(1.0f);
    crossFadeTo("walk");
  } else if (isState(s, "running")) {
    // Unarmed characters run at 3 in mission 15 and at 2 everywhere else.
    moveAlongPath(currentMission() == 15 ? 3.0f : 2.0f);
    crossFadeTo("run");
  } else if (isState(s, "work")) {
    stopMover();
    crossFadeTo("work");
  } else if (isState(s, "shoot")) {
    crossFadeTo("shoot");
    // Unlike the armed version, this faces the main camera and starts no muzzle flash.
    if (auto* camera = scene().findWithTag("MainCamera")) object().transform().lookAt(camera->transform().position());
  }
}

void CharacterGenericHandler::crossFadeTo(const char* clip) {
  if (thisAnimation) thisAnimation->crossFade(clip, kClipFade);
}

// Undoes stopMover() each time it is called, which is why a walking or running state sets a
// stopped character going again.
void CharacterGenericHandler::moveAlongPath(float speed) {
  if (!thisMover) return;
  thisMover->setEnabled(true);
  thisMover->speed = speed;
}

void CharacterGenericHandler::stopMover() {
  if (thisMover) thisMover->setEnabled(false);
}

// --- step 3: the alarm ---

void CharacterGenericHandler::reactToAlarm() {
  // The state written here is first animated in the next frame. An arrived runner gets "running"
  // at the end of each frame, but in missions such as 30 the arrival rule writes "shoot" again
  // before the animation reads it, so it stays and shoots.
  if (!MissionState::chaosNow) return;
  if (characterClass == kUnarmed) {
    releventState = "running";
  } else if (characterClass == kArmed) {
    if (destination && soldierType == "runner") releventState = "running";
    else if (!destination || soldierType == "stopper") releventState = "shoot";
  }
}

// --- step 4: death ---

void CharacterGenericHandler::runDeathSequence() {
  platform::Transform& self = object().transform();
  // Copied before anything else happens, so the dropped gun and the ragdoll both use the pose at
  // the moment of death. The gun starts 1 unit higher.
  const platform::Vec3 position = self.position();
  const platform::Quat rotation = self.rotation();
  if (gun) scene().instantiate(*gun, position + platform::Vec3(0.0f, kDropHeight, 0.0f), rotation);
  if (irraleventSounds && !deathSound.empty()) irraleventSounds->playOneShot(deathSound);
  stopMover();
  releventState.clear();
  if (thisAnimation) thisAnimation->stop();
  if (thisRagdoll) scene().instantiate(*thisRagdoll, position, rotation);
  // The ragdoll has taken over the visible body by now, so the character itself is switched off.
  object().setActive(false);
  MissionState::numberOfTargets -= 1;
  once = true;
}

// Returns whether the hit counted. Every counted hit up to the fatal one lowers numberOfTargets by
// one: with shotsToKill 3, the first two do so here and the third through runDeathSequence(). The
// counter must therefore start at the number of hits needed, not the number of characters.
bool CharacterGenericHandler::takeShot(bool onHead) {
  if (!hitCounts(onHead)) return false;
  if (--shotsToKill > 0) {
    MissionState::numberOfTargets -= 1;
    return true;
  }
  dead = true;
  return true;
}

// --- timed routines ---

platform::Routine CharacterGenericHandler::FailingRoutine() {
  co_await platform::Wait(kFailDelay);
  MissionState::fail = true;
}

platform::Routine CharacterGenericHandler::DestinationChanging() {
  co_await platform::Wait(kDestinationChangeDelay);
  // Reads destination2 after the wait, so it takes whatever value that holds 2 s later.
  destination = destination2;
}

void CharacterGenericHandler::startShootingLoop() {
  // The shoot state calls this every frame; without the check a further flash loop would start
  // each time. A loop that has ended is replaced by a new one.
  if (shootingLoop_.valid() && isRunning(shootingLoop_)) return;
  shootingLoop_ = startRoutine(SoldierShooting());
}

float CharacterGenericHandler::randomFlashDelay() {
  platform::Random* random = engine().services().random;
  // Uses the engine's random service when there is one, otherwise the character's own generator,
  // so the flash works without that service.
  return random ? random->range(kFlashMin, kFlashMax) : fallbackRandom_.range(kFlashMin, kFlashMax);
}

platform::Routine CharacterGenericHandler::SoldierShooting() {
  // Has no exit of its own and does not look at releventState. One on and off cycle waits 0.1 to
  // 0.2 s in total, as both delays are drawn separately.
  for (;;) {
    co_await platform::Wait(randomFlashDelay());
    if (muzzleFlash) muzzleFlash->setActive(true);
    co_await platform::Wait(randomFlashDelay());
    if (muzzleFlash) muzzleFlash->setActive(false);
  }
}

}  // namespace game
