/*
 * Runs the enemies' answer to the alarm as frame steps that poll shared flags, and as timed
 * routines that the host component carries. Once chaosNow is up, returnFire starts two chains, one
 * of hits and one of gunfire noise; a hit lowers the health and shows the blood overlay, which
 * bloodOverlay has hidden again. The health steps act on what the hits leave, and at zero the end
 * sequence is asked for the failure. Both awake and start must run before the frame steps, since
 * between them they reset the shared flags, the first delay and the health.
 */
#include "mission/AlarmReturnFire.h"

#include "characters/CharacterGenericHandler.h"
#include "mission/MissionEndSequence.h"
#include "mission/ReturnFire.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "profile/MissionState.h"

namespace game {

namespace {
void show(platform::SceneObject* o, bool visible) {
  if (o) o->setActive(visible);
}
bool visible(const platform::SceneObject* o) { return o && o->activeSelf(); }
void playOnce(platform::AudioSource* source, const platform::AudioClip& clip) {
  if (source) source->playOneShot(clip);
}
// An unassigned enemy counts as alive, so a mission whose enemy pointer is null keeps its return
// fire.
bool isDead(const CharacterGenericHandler* c) { return c && c->dead; }
}  // namespace

int AlarmReturnFire::currentMission() const { return MissionState::rulesInForce(host_.engine().services().profile); }

void AlarmReturnFire::awake() {
  damageDelay = kFirstHitDelay;
  bg = false;
  // The flag is shared state that outlives this object; left up, it would start the combat music
  // and the return fire on the first frame.
  MissionState::chaosNow = false;
}

void AlarmReturnFire::start() {
  if (bgSoundCalm) bgSoundCalm->play();
  MissionState::damageOff = false;
  damage = false;
  health = kFullHealth;
}

// --- frame steps ---

void AlarmReturnFire::bloodOverlay() {
  if (!visible(bloodUi)) return;
  // The first pending hide is the one that counts; while it waits, more of
  // them would only pile up (without end while paused).
  if (bloodRoutine_.valid() && host_.isRunning(bloodRoutine_)) return;
  bloodRoutine_ = host_.startRoutine(StoppingBlood());
}

void AlarmReturnFire::returnFire() {
  const int n = currentMission();
  if (ReturnFire::shootsBack(n)) startReturnFire();
  if (n == ReturnFire::kAlarmMission) {
    if (isDead(m25))
      silenceReturnFire();
    else
      startReturnFire();
  }
  if (n == ReturnFire::kSnipersMission) {
    if (isDead(m29_1) && isDead(m29_2))
      silenceReturnFire();
    else
      startReturnFire();
  }
}

// Once started it never starts again in this visit: `damage` stays true
// even when the fire is silenced.
void AlarmReturnFire::startReturnFire() {
  if (!MissionState::chaosNow || damage) return;
  damageRoutine_ = host_.startRoutine(DamagePlayer());
  host_.startRoutine(ShootingDealy());
  playOnce(end_.endAudio, attackClip);
  damage = true;
}

// The gunfire loop goes on muted.
void AlarmReturnFire::silenceReturnFire() {
  stopDamageRoutine();
  show(bloodUi, false);
  if (shootingSound) {
    shootingSound->stop();
    shootingSound->volume = 0.0f;
  }
}

void AlarmReturnFire::stopDamageRoutine() {
  if (damageRoutine_.valid() && host_.isRunning(damageRoutine_)) host_.stopRoutine(damageRoutine_);
  damageRoutine_ = {};
}

void AlarmReturnFire::ceaseFire(bool muted) {
  // Comes before the sound check so that the waiting hit is called off even when no gunfire source
  // is assigned.
  stopDamageRoutine();
  if (!shootingSound) return;
  if (muted) shootingSound->volume = 0.0f;
  shootingSound->stop();
}

void AlarmReturnFire::healthBar() {
  if (heathFg) heathFg->setFillAmount(health / kFullHealth);
}

void AlarmReturnFire::healthOut() {
  // Exactly zero already counts as out. The sound is paused again on each frame spent here, while
  // healthGone lets the failure be scheduled once.
  if (health > 0.0f) return;
  if (auto* sound = host_.engine().services().audio) sound->setPaused(true);
  if (shootingSound) {
    shootingSound->stop();
    shootingSound->volume = 0.0f;
  }
  if (!healthGone) {
    healthGone = true;
    host_.startRoutine(FailingFourteen());
  }
}

void AlarmReturnFire::alarmMusic() {
  if (!MissionState::chaosNow || bg) return;
  if (bgSoundCalm) bgSoundCalm->stop();
  if (bgSoundChaos) bgSoundChaos->play();
  bg = true;
}

// --- timed routines ---

float AlarmReturnFire::gunfireGap() {
  platform::Random* random = host_.engine().services().random;
  return random ? random->range(kGunfireMinGap, kGunfireMaxGap) : fallbackRandom_.range(kGunfireMinGap, kGunfireMaxGap);
}

// Each routine hands over to a fresh copy of itself, so at most one of each
// runs and stopping the damage routine always finds the current one.
platform::Routine AlarmReturnFire::DamagePlayer() {
  // Read only as a copy begins: a hit already waiting still lands, and the next copy then ends the
  // chain.
  if (MissionState::damageOff) co_return;
  co_await platform::Wait(damageDelay);
  health -= ReturnFire::damagePerHit(currentMission());
  playOnce(end_.endAudio, damageClip);
  show(bloodUi, true);
  // Stays at the later value for the copies that follow. With 6 s first and then 2 s here plus 2 s
  // at the top of the next copy, hits land 6, 10 and 14 s after the return fire starts.
  damageDelay = kLaterHitDelay;
  co_await platform::Wait(damageDelay);
  damageRoutine_ = host_.startRoutine(DamagePlayer());
}

platform::Routine AlarmReturnFire::ShootingDealy() {
  co_await platform::Wait(kGunfireStartDelay);
  host_.startRoutine(ShootingSound());
}

platform::Routine AlarmReturnFire::ShootingSound() {
  // Silence and burst draw separate gaps of 0.25 to 1.25 s, so after the 2 s start delay the first
  // burst begins between 2.25 and 3.25 s.
  co_await platform::Wait(gunfireGap());
  if (shootingSound) shootingSound->play();
  co_await platform::Wait(gunfireGap());
  if (shootingSound) shootingSound->stop();
  host_.startRoutine(ShootingSound());
}

platform::Routine AlarmReturnFire::StoppingBlood() {
  co_await platform::Wait(kBloodTime);
  show(bloodUi, false);
}

platform::Routine AlarmReturnFire::FailingFourteen() {
  co_await platform::Wait(kHealthOutDelay);
  end_.FailedFunction();
}

}  // namespace game
