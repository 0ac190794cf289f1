/*
 * Each update projects the pointer to a scene point as deep as the camera is above the figure,
 * turns that point into a goal yaw and moves the figure's rotation part of the way there.
 */
#include "characters/CharacterRotating.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/view/Camera.h"

namespace game {

SNIPER_DEFINE_TYPE(CharacterRotating, "CharacterRotating", [](auto& t) {
  t.field("rotationSpeed", &CharacterRotating::rotationSpeed);
  t.field("cam", &CharacterRotating::cam);
})

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

platform::Vec3 CharacterRotating::screenToWorldPoint(const platform::Camera& camera, platform::Vec2 pixel,
                                                     platform::Vec2 screen, float depth) {
  const platform::Vec4& vp = camera.viewport;
  const platform::Vec2 screen01(pixel.x / screen.x, pixel.y / screen.y);
  // Rescales from screen to viewport: with x 0.5 and width 0.5, a pixel at 0.75 of the screen lies
  // at 0.5. A width or height of zero counts as 1.
  const platform::Vec2 inViewport((screen01.x - vp.x) / (vp.z > 0.0f ? vp.z : 1.0f),
                                  (screen01.y - vp.y) / (vp.w > 0.0f ? vp.w : 1.0f));
  const platform::Vec3 direction = camera.screenToWorldDirection(inViewport);
  const platform::Vec3 forward = camera.transform().forward();
  // Depth counts along the camera's view axis, not along the slanted ray.
  const float along = glm::dot(direction, forward);
  // At depth 10 a ray with along 0.5 must reach 20. A ray at right angles to the axis never gains
  // depth, so the camera's own position is returned.
  const float reach = std::abs(along) > 1e-6f ? depth / along : 0.0f;
  return camera.transform().position() + direction * reach;
}

float CharacterRotating::goalYaw(const platform::Vec3& figure, const platform::Vec3& pointer) {
  // The angle runs from pointer to figure: a pointer at smaller x and equal z gives yaw 0.
  const float angle = std::atan2(figure.z - pointer.z, figure.x - pointer.x);
  return -angle * kDegreesPerRadian;
}

void CharacterRotating::RotateObject() {
  if (!cam) return;
  const platform::Vec3 figure = transform().position();
  const float depth = cam->transform().position().y - figure.y;
  const platform::Input& input = engine().input();
  const platform::Vec3 pointer = screenToWorldPoint(*cam, input.pointer(), input.screenSize(), depth);
  const platform::Quat goal = platform::math::fromEuler(platform::Vec3(0.0f, goalYaw(figure, pointer), 0.0f));
  // Clamped so that a long frame ends on the goal instead of turning past it; speed 8 over 0.02
  // seconds gives 0.16.
  const float share = platform::math::clamp01(rotationSpeed * engine().time().deltaTime);
  transform().setRotation(glm::slerp(transform().rotation(), goal, share));
}

}  // namespace game
