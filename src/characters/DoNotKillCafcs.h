// A civilian who must not be shot: walks, runs, idles or kneels as a
// hostage, runs once the alarm is raised, leaves the scene when it comes
// within 3 of its destination, and loses the mission when the player shoots
// it (the aiming ray sets `dead` on a "pedestrian" hit), leaving a ragdoll.
// Depends on the engine core, animation, the path mover and the class-level
// mission flags; never on the renderer or the app.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class AnimationPlayer;
class Template;
}  // namespace platform

namespace game {

class BezierMover;

class DoNotKillCafcs : public platform::Component {
  SNIPER_COMPONENT(DoNotKillCafcs)
 public:
  static constexpr float kClipFade = 0.25f;
  static constexpr float kLeaveDistance = 3.0f;

  platform::AnimationPlayer* thisAnim = nullptr;
  BezierMover* thisMover = nullptr;
  // Shot by the player.
  bool dead = false;
  // "walking", "running", "idle", "hostage"; "dead" once shot.
  std::string currentState;
  const platform::Template* ralaventRagdoll = nullptr;
  // Where the civilian leaves the scene.
  platform::SceneObject* destination = nullptr;

  void start() override;
  void update() override;

  float currentDistance() const { return distance; }

 private:
  void leaveNearDestination();
  void animateAlive();
  void runDeathSequence();
  void crossFadeTo(const char* clip);

  bool once = false;
  float distance = 0.0f;
};

}  // namespace game
