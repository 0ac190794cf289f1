// Vector maths for the whole game: glm types under short names, plus the
// degree-based Euler conversions that scene files and components use.
// Must not depend on anything but glm.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

// Rotation from Euler angles in degrees, applied roll (z) first, then pitch (x), then yaw (y).
Quat fromEuler(const Vec3& degrees);
// The inverse of fromEuler, each angle in [0, 360).
Vec3 toEuler(const Quat& q);
// Moves current towards target by at most maxDistance.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float clamp01(float v);
float lerp(float a, float b, float t);
float wrapDegrees(float angle);  // wraps degrees into [0, 360)

}  // namespace math
}  // namespace platform
