// A person whose death matters to the mission: a marked target or an armed
// soldier. Each frame it measures the way to its destination and applies the
// current mission's arrival rule (fail, or stop and open fire), animates its
// behaviour state, drives its path mover, flees or fires once the alarm is
// raised, and on death leaves a ragdoll (and its gun) in its place and counts
// itself off the mission's remaining targets.
//
// It never decides that a mission is won (the completion rules read `dead`)
// and does no damage to the player (that is the mission controller's return
// fire). Depends on the engine core, animation, audio, the path mover and the
// class-level mission flags; never on the renderer or the app.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/clock/Random.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class AnimationPlayer;
class AudioSource;
class Template;
}  // namespace platform

namespace game {

class BezierMover;

class CharacterGenericHandler : public platform::Component {
  SNIPER_COMPONENT(CharacterGenericHandler)
 public:
  static constexpr int kUnarmed = 1;
  static constexpr int kArmed = 2;
  static constexpr float kFullHealth = 100.0f;
  static constexpr float kClipFade = 0.25f;

  // 1 unarmed (plain clips), 2 armed soldier (rifle clips).
  int characterClass = 0;
  BezierMover* thisMover = nullptr;
  platform::AnimationPlayer* thisAnimation = nullptr;
  // Each bullet-camera hit takes 100.
  float health = kFullHealth;
  // Set by the death of health, or directly by an instant kill or a blast.
  bool dead = false;
  // Where the character heads; without it no arrival rule applies.
  platform::SceneObject* destination = nullptr;
  // Behaviour state: "idle", "talking", "walking", "running", "work",
  // "shoot", or empty once dead.
  std::string releventState;
  const platform::Template* thisRagdoll = nullptr;
  platform::SceneObject* lookingDirection = nullptr;
  platform::SceneObject* muzzleFlash = nullptr;
  // "runner" or "stopper": how an armed soldier reacts to the alarm.
  std::string soldierType;
  // Second measuring point; while set it replaces `destination`.
  platform::SceneObject* destination2 = nullptr;
  const platform::Template* gun = nullptr;
  platform::AudioSource* irraleventSounds = nullptr;
  platform::AudioClip deathSound;
  // Hits the character takes before it dies (a boss takes three); every hit
  // but the last counts off one of the mission's remaining targets, so the
  // bullet camera still follows the last one.
  int shotsToKill = 1;
  // Only a hit on the head counts.
  bool headShotsOnly = false;

  // A bullet that kills at once struck it; true when it counted.
  bool takeShot(bool onHead);
  // Whether a hit there counts at all.
  bool hitCounts(bool onHead) const { return onHead || !headShotsOnly; }

  void start() override;
  void update() override;

  // Distance to the measuring point, as of the last frame step.
  float currentDistance() const { return distance; }
  // The death sequence has run.
  bool deathHandled() const { return once; }

  // Timed routines.
  platform::Routine FailingRoutine();
  platform::Routine DestinationChanging();
  platform::Routine SoldierShooting();

 private:
  void measureAndApplyMissionRule();
  void applyMissionRule(int mission);
  void bombMissionSequence();
  void animateState();
  void animateArmed();
  void animateUnarmed();
  void reactToAlarm();
  void runDeathSequence();
  void stopMover();
  void moveAlongPath(float speed);
  void crossFadeTo(const char* clip);
  void startShootingLoop();
  float randomFlashDelay();
  int currentMission() const;

  float distance = 0.0f;
  bool once = false;
  platform::RoutineHandle shootingLoop_;
  // Used when the game gives no random service (tests, tools).
  platform::Random fallbackRandom_;
};

}  // namespace game
