// Turns a figure about its vertical axis towards where the pointer (the last
// touch) lies in the scene, as seen through a camera above the figure.
// Depends on the engine core, its input and the Camera view; knows no other
// game class.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/TypeInfo.h"

namespace platform {
class Camera;
}

namespace game {

class CharacterRotating : public platform::Component {
  SNIPER_COMPONENT(CharacterRotating)
 public:
  // The screen the pointer's pixels refer to, while the engine does not
  // report the window's size: the window's default size.
  static constexpr float kScreenWidth = 1280.0f;
  static constexpr float kScreenHeight = 720.0f;

  float rotationSpeed = 8.0f;
  platform::Camera* cam = nullptr;

  void RotateObject();
  void update() override { RotateObject(); }

  // The point `depth` in front of the camera, along the ray through the
  // given screen pixel (origin lower left).
  static platform::Vec3 screenToWorldPoint(const platform::Camera& camera, platform::Vec2 pixel, float depth);
  // The yaw, in degrees, that the figure at `figure` turns to for the scene
  // point `pointer`.
  static float goalYaw(const platform::Vec3& figure, const platform::Vec3& pointer);
};

}  // namespace game
