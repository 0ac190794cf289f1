// Plays a chapter mission through the inputs a person uses: drags on the
// "cam" pad to turn the rifle, the zoom slider, and the fire key. It aims at
// the live targets of the current mission (leading moving ones by the firing
// delay), turns at a human pace, and holds fire unless the line of fire's
// first hit is the target itself, so a civilian in the way is never shot.
//
// Reads the scene as a player reads the screen: where the targets are and
// what lies under the crosshair. Depends on the engine core and the mission
// and character components; never on the renderer.
#pragma once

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
class Player_Controller;
class Raycasting;
}  // namespace game

namespace app {

enum class MissionOutcome { Playing, Won, Lost };

// What the player sets out to do: win, or lose in a way the rules name.
enum class PlayPlan {
  Win,            // shoot the targets, never a civilian
  Idle,           // touch nothing: targets walk on, alarms run their course
  ShootCivilian,  // put a bullet in the first civilian in sight
};

class AutoPlayer {
 public:
  // Turning speed of a steady hand, degrees per second.
  static constexpr float kTurnSpeed = 150.0f;
  // Close enough to squeeze the trigger, in degrees.
  static constexpr float kAimTolerance = 0.35f;
  // Zoom the scope goes to before a shot.
  static constexpr float kShotZoom = 18.0f;

  explicit AutoPlayer(platform::Engine& engine, PlayPlan plan = PlayPlan::Win);

  // Looks at the scene and feeds this frame's input; call before each frame.
  void step();
  MissionOutcome outcome() const;
  int shotsFired() const { return shotsFired_; }

 private:
  bool findRig();
  std::vector<game::CharacterGenericHandler*> liveTargets() const;
  game::CharacterGenericHandler* nearestToCrosshair(const std::vector<game::CharacterGenericHandler*>& targets) const;
  platform::Vec3 aimPoint(game::CharacterGenericHandler& target);
  bool turnTowards(const platform::Vec3& point);  // true when on target
  bool lineOfFireHits(const game::CharacterGenericHandler& target) const;
  bool rifleReady() const;
  void shootACivilian();
  bool panelShown(platform::SceneObject* panel) const;

  platform::Engine& engine_;
  PlayPlan plan_;
  game::General* general_ = nullptr;
  game::Player_Controller* rifle_ = nullptr;
  game::Raycasting* ray_ = nullptr;
  game::CharacterGenericHandler* aimedAt_ = nullptr;
  platform::Vec3 lastSeen_{0.0f};
  platform::Vec3 velocity_{0.0f};
  int shotsFired_ = 0;
  int settleFrames_ = 0;
};

}  // namespace app
