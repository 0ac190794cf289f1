// The aiming ray of the mission scene, on the object whose forward direction
// is the line of fire. Every physics step it casts one ray and tells the rifle
// whether a target the bullet camera would follow is under the crosshair; a
// pending shot request is resolved by the tag of the first collider hit: an
// instant kill while two or more targets remain, the bullet camera for the
// last one, a dead civilian on "pedestrian", a spent shot on scenery, and the
// alarm at once on a shot into nothing. It spawns the bullet-camera bullet and
// holds the mission's count of targets still alive.
//
// Depends on the engine core and physics queries, the profile, and the
// characters it kills (CharacterGenericHandler, DoNotKillCafcs); never on the
// renderer. It does not move the bullet (Action_Bullet does).
#pragma once

#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "profile/MissionState.h"

namespace platform {
class Template;
}

namespace game {

class Raycasting : public platform::Component {
  SNIPER_COMPONENT(Raycasting)
 public:
  static constexpr float kRayLength = 10000.0f;
  // The bullet appears this far below the spawn point.
  static constexpr float kSpawnDrop = 0.4f;
  // Alarm delays: after a released bullet-camera shot, and after a miss.
  static constexpr float kAlarmAfterRelease = 4.0f;
  static constexpr float kAlarmAfterMiss = 0.2f;
  // The tutorial's "a target is in sight" value.
  static constexpr int kTutorialAimed = 3;

  // Class-level fields kept in MissionState (which says what each means) so
  // other folders need not include this class.
  static constexpr bool& shoot = MissionState::shoot;
  static constexpr bool& headShot = MissionState::headShot;
  static constexpr bool& bodyShot = MissionState::bodyShot;
  // The bullet camera's bullet was sent at a head (it decides whether a
  // boss that only head shots hurt is hurt by it).
  static bool bulletAtHead;
  // World point where the ray hit the target.
  static platform::Vec3 target;
  // The character whose collider was hit.
  static platform::SceneObject* targetparent;
  // Targets of the mission still alive; while two or more are, a hit kills
  // at once and only the last one goes through the bullet camera.
  static constexpr int& numberOfTargets = MissionState::numberOfTargets;

  const platform::Template* bullet = nullptr;
  platform::SceneObject* instantiationPoint = nullptr;  // found by the tag "bp"

  // Targets of a chapter mission; 0 for every mission not in the table.
  static int targetsForMission(int mission);

  // Fills numberOfTargets for the current mission.
  void CharactersCheck();
  platform::Routine ChaosHandler();

  // The last ray's result (object null on a miss).
  const platform::RaycastHit& lastHit() const { return hit; }

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  int currentMission() const;
  void onTargetHit(bool isHead);
  void reportUnderCrosshair(int what);
  void releaseBulletCamera();
  void killInstantly(bool isHead);
  void onCivilianHit();
  void startAlarm(float delay);
  void spawnBullet();

  platform::RaycastHit hit;
  float waitForChaos = 0.0f;
  int mission_ = 0;  // "currentmission" as the scene started
};

}  // namespace game
