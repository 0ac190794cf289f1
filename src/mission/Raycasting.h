// The aiming ray of the mission scene. For now it carries only the
// class-level results of a shot that the bullet camera and the mission
// controller read. Depends on the engine core only.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/TypeInfo.h"

namespace game {

class Raycasting : public platform::Component {
  SNIPER_COMPONENT(Raycasting)
 public:
  // A bullet-camera shot has been released and its bullet is to be spawned.
  static bool shoot;
  // The last hit was on a head (turned into the head-shot bonus).
  static bool headShot;
  // A bullet-camera shot has been released at a body or head.
  static bool bodyShot;
  // World point where the ray hit the target.
  static platform::Vec3 target;
  // The character whose collider was hit.
  static platform::SceneObject* targetparent;
  // Targets of the mission still alive; while two or more are, a hit kills
  // at once and only the last one goes through the bullet camera.
  static int numberOfTargets;
};

}  // namespace game
