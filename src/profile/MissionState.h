// The mission scene's class-level signals that cross the game's folders: the
// controller's end flags, the rifle's shot request and alarm, the aiming
// ray's count of live targets and last hit kind, and the rules a region
// level borrows. They live here, low in the game, so the components that
// raise and read them (rifle, ray, bullet, controller, characters,
// completion rules, region levels) need not include one another. Each owning
// class still names them as its own (`General::complete` is
// `MissionState::complete`), and the console reads them as before
// (`static General.complete`). Depends on the profile store's and the
// physics ray's declarations only.
#pragma once

namespace platform {
class ProfileStore;
struct RaycastHit;
class SceneObject;
}

namespace game {

struct MissionState {
  // Of General: the mission is won (the end sequence runs); it is lost; the
  // enemies' damage is over because it is won.
  static bool complete;
  static bool fail;
  static bool damageOff;
  // Of General: the chapter mission whose arrival, blast and return-fire
  // rules are in force while a region level borrows them; kNoRules in the
  // chapter.
  static constexpr int kNoRules = -1;
  static int borrowedRules;
  // The rules in force: the borrowed ones, or those of "currentmission".
  static int rulesInForce(const platform::ProfileStore* profile);

  // Of Player_Controller: a shot waits for the aiming ray; the alarm (the
  // enemies know of the sniper); 0 nothing under the crosshair, 1 a target
  // the bullet camera would follow, 2 the bullet camera's bullet has hit.
  static bool shootNow;
  static bool chaosNow;
  static int detected;

  // Of Raycasting: a bullet-camera shot is released and its bullet is to be
  // spawned; the last hit was on a head; a bullet-camera shot was released
  // at a body or head; targets of the mission still alive.
  static bool shoot;
  static bool headShot;
  static bool bodyShot;
  static int numberOfTargets;
  // The aiming ray's object and its last hit while the ray is switched on,
  // else null (a ragdoll is pushed along the shot that felled it).
  static const platform::SceneObject* lineOfFire;
  static const platform::RaycastHit* lastRayHit;
};

}  // namespace game
