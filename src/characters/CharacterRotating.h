// Turns a figure about its vertical axis towards where the pointer (the last
// touch) lies in the scene, as seen through a camera above the figure.
// Depends on the engine core, its input (pointer and screen size) and the
// Camera view; knows no other game class.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Camera;
}

namespace game {

class CharacterRotating : public platform::Component {
  SNIPER_COMPONENT(CharacterRotating)
 public:
  float rotationSpeed = 8.0f;
  platform::Camera* cam = nullptr;

  void RotateObject();
  void update() override { RotateObject(); }

  // The point `depth` in front of the camera, along the ray through the
  // given pixel (origin lower left) of a screen of `screen` pixels.
  static platform::Vec3 screenToWorldPoint(const platform::Camera& camera, platform::Vec2 pixel, platform::Vec2 screen,
                                           float depth);
  // The yaw, in degrees, that the figure at `figure` turns to for the scene
  // point `pointer`.
  static float goalYaw(const platform::Vec3& figure, const platform::Vec3& pointer);
};

}  // namespace game
