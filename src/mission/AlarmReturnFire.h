// The player's side of the alarm, a part of the mission controller (General,
// which lists its fields and routines as its own): combat music once the
// alarm `chaosNow` is up, the enemies' return fire in the missions that
// shoot back (hits, blood overlay, gunfire loop), its end with the named
// enemies of missions 25 and 29, the health bar, and the failure screen half
// a second after health runs out. Which missions shoot back and how hard is
// ReturnFire's table. Depends on the engine core, the widgets, audio, the
// characters' `dead` flag, the end sequence (its sound source and failure
// screen) and the shared state; never on the renderer or the app.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/clock/Random.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
class Component;
class Image;
class SceneObject;
}  // namespace platform

namespace game {

class CharacterGenericHandler;
class MissionEndSequence;

class AlarmReturnFire {
 public:
  static constexpr float kFullHealth = 100.0f;
  static constexpr float kFirstHitDelay = 6.0f;
  static constexpr float kLaterHitDelay = 2.0f;  // waited twice between hits: after one and before the next
  static constexpr float kGunfireStartDelay = 2.0f;
  static constexpr float kGunfireMinGap = 0.25f;
  static constexpr float kGunfireMaxGap = 1.25f;
  static constexpr float kBloodTime = 1.0f;
  static constexpr float kHealthOutDelay = 0.5f;

  AlarmReturnFire(platform::Component& host, MissionEndSequence& end) : host_(host), end_(end) {}

  float health = kFullHealth;
  platform::Image* heathFg = nullptr;
  float damageDelay = kFirstHitDelay;
  platform::AudioClip attackClip;
  platform::AudioClip damageClip;
  platform::SceneObject* bloodUi = nullptr;
  platform::AudioSource* shootingSound = nullptr;  // the enemies' gunfire loop
  platform::AudioSource* bgSoundCalm = nullptr;
  platform::AudioSource* bgSoundChaos = nullptr;
  // The enemies whose deaths end the return fire in missions 25 and 29.
  CharacterGenericHandler* m25 = nullptr;
  CharacterGenericHandler* m29_1 = nullptr;
  CharacterGenericHandler* m29_2 = nullptr;

  void awake();
  void start();

  // Frame steps.
  void bloodOverlay();
  void returnFire();
  void healthBar();
  void healthOut();
  void alarmMusic();
  // The mission is over: the waiting hit is called off and the gunfire
  // stops; after a loss it is muted as well.
  void ceaseFire(bool muted);

  // Timed routines, started on the controller.
  platform::Routine DamagePlayer();
  platform::Routine ShootingDealy();
  platform::Routine ShootingSound();
  platform::Routine StoppingBlood();
  platform::Routine FailingFourteen();

 private:
  friend class General;  // lists the private flags for the console

  int currentMission() const;
  void startReturnFire();
  void silenceReturnFire();
  void stopDamageRoutine();
  float gunfireGap();

  platform::Component& host_;
  MissionEndSequence& end_;
  bool damage = false;      // the return fire has started
  bool bg = false;          // the music has gone over to combat
  bool healthGone = false;  // the failure for running out of health is on its way
  platform::RoutineHandle damageRoutine_;
  platform::RoutineHandle bloodRoutine_;
  platform::Random fallbackRandom_;
};

}  // namespace game
