// A damped chase camera: stays `distance` behind its target and `height`
// above it, swinging round to the target's heading and rising or sinking to
// its height with some lag, and always looks at it. Without a target it
// follows the object tagged "Player" (or "ball" for the camera named
// "FootballCamera").
// Depends on the engine core only; knows no game class.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class SmoothFollowCSharp : public platform::Component {
  SNIPER_COMPONENT(SmoothFollowCSharp)
 public:
  static constexpr const char* kFootballCameraName = "FootballCamera";

  platform::SceneObject* target = nullptr;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

  void update() override;

  // Degrees from a towards b the shorter way round, by the share t (0..1).
  static float lerpAngle(float a, float b, float t);

 private:
  void findTarget();
};

}  // namespace game
