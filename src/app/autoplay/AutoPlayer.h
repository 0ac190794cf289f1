// Plays a chapter mission or a region level through the inputs a person uses: drags on the
// "cam" pad to turn the rifle, the zoom slider, and the fire key. It picks
// the live target that will reach its goal first among those in sight,
// turns onto it at a human pace, raises the scope, keeps tracking the target
// while the trigger's delay runs, and holds fire unless the line of fire's
// first hit is the target itself, so a civilian in the way is never shot;
// for the bullet camera's shot it also waits until the bullet's own path,
// from below the eye, clears the parapet. While the rifle reloads it already
// turns to the next target.
//
// Reads the scene as a player reads the screen: where the targets are, where
// they are heading and what lies under the crosshair. Depends on the engine
// core and the mission and character components; never on the renderer.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class CharacterGenericHandler;
class General;
class Mission4;
class Player_Controller;
class Raycasting;
class RedBarrel;
}  // namespace game

namespace app {

enum class MissionOutcome { Playing, Won, Lost };

// How a lost mission was lost.
enum class LossCause {
  None,
  Arrival,   // a target reached its goal (or a bomber his escape point)
  Blast,     // a crate blew up before its target was dead
  Civilian,  // a civilian was shot
  Health,    // the return fire took the player's health
};

const char* lossCauseName(LossCause cause);

// What the player sets out to do: win, or lose in a way the rules name.
enum class PlayPlan {
  Win,            // shoot the targets, never a civilian
  Idle,           // touch nothing: targets walk on, alarms run their course
  ShootCivilian,  // put a bullet in the first civilian in sight
  MissShot,       // fire one shot into the sky, then lie low while the alarm runs
};

// Where on a person the crosshair goes first.
enum class AimPart {
  Chest,  // the chest, the upper body, then the head and the legs
  Head,   // the head, then the chest, the upper body and the legs
};

class AutoPlayer {
 public:
  // Turning speed of a steady hand, degrees per second.
  static constexpr float kTurnSpeed = 150.0f;
  // Close enough to squeeze the trigger, in degrees.
  static constexpr float kAimTolerance = 0.1f;
  // Zoom the scope goes to before a shot.
  static constexpr float kShotZoom = 18.0f;
  // Frames the aim must rest on the mark before the trigger is pulled.
  static constexpr int kSettleFrames = 2;

  explicit AutoPlayer(platform::Engine& engine, PlayPlan plan = PlayPlan::Win);

  // Where to aim on the targets (the chest unless told); a boss only head
  // shots hurt is aimed at the head whatever this says.
  void aimFor(AimPart part) { aimPart_ = part; }

  // Looks at the scene and feeds this frame's input; call before each frame.
  void step();
  MissionOutcome outcome() const;
  // What ended a lost mission; None while playing or after a win.
  LossCause lossCause() const;
  int shotsFired() const { return shotsFired_; }
  // Writes one line per shot and per change of the mission's flags, to see
  // why a game went as it did.
  void setTrace(std::ostream* out) { trace_ = out; }

 private:
  // Something to shoot at: a character's hit box, or a civilian.
  struct Mark {
    platform::SceneObject* owner = nullptr;  // the character or civilian whose collider must be hit
    platform::Vec3 point{0.0f};              // where to put the crosshair
  };

  bool findRig();
  std::vector<game::CharacterGenericHandler*> missionTargets() const;
  std::vector<game::CharacterGenericHandler*> liveTargets() const;
  bool worthBlowing(const game::CharacterGenericHandler& aim) const;
  bool markInSight(platform::SceneObject& owner, Mark& mark) const;
  bool firstHitIs(const platform::Vec3& from, const platform::Vec3& to, const platform::SceneObject& owner) const;
  bool bulletPathClear(const platform::Vec3& to, const platform::SceneObject& owner) const;
  float secondsToGoal(const game::CharacterGenericHandler& c) const;
  bool chooseTarget(Mark& mark);
  bool chooseAmongAll(const std::vector<game::CharacterGenericHandler*>& live, Mark& mark);
  bool chooseCivilian(Mark& mark);
  platform::Vec3 led(const Mark& mark);
  bool turnTowards(const platform::Vec3& point);  // true when on the point
  bool lineOfFireOn(const platform::SceneObject& owner) const;
  bool rifleReady() const;
  bool bulletCameraRuns() const;
  void aimAndFire(bool found, const Mark& mark);
  void pullTrigger(const Mark& mark);
  bool panelShown(platform::SceneObject* panel) const;
  void fireIntoTheSky();
  size_t countCivilians() const;
  void traceChanges();

  platform::Engine& engine_;
  PlayPlan plan_;
  AimPart aimPart_ = AimPart::Chest;
  game::General* general_ = nullptr;
  game::Player_Controller* rifle_ = nullptr;
  game::Raycasting* ray_ = nullptr;
  platform::SceneObject* aimedAt_ = nullptr;
  platform::Vec3 lastSeen_{0.0f};
  platform::Vec3 lastStep_{0.0f};  // how far the mark moved in the last frame
  int shotsFired_ = 0;
  int settleFrames_ = 0;
  int triggerFrames_ = 0;
  int framesToLookAround_ = 0;
  bool followedInSight_ = false;  // the followed target was in sight at the last look  // frames left in which a pulled trigger may still fire
  std::vector<game::CharacterGenericHandler*> targets_;  // the win rule's characters; dead ones stay
  std::vector<game::Mission4*> blasts_;                   // crate blasts of the set-up
  std::vector<game::CharacterGenericHandler*> aims_;      // a region level's barrels and hooks, shot first
  std::vector<game::RedBarrel*> barrels_;
  size_t civilians_ = 0;                  // civilians in the set-up, gone or not
  bool failSeen_ = false;
  bool civilianShot_ = false;
  std::ostream* trace_ = nullptr;
  int frame_ = 0;
  std::string lastFlags_;
  std::string struck_;  // what the last bullet struck, named at its impact
};

}  // namespace app
