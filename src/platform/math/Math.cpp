/*
 * Converts between degree-based Euler angles and quaternions, with a few small scalar and vector
 * helpers.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

Quat fromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

float wrapDegrees(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle such as -1e-6 rounds to exactly 360 when 360 is added, and this folds it
  // back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 toEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Matrix elements of the rotation, for the y*x*z order.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sinPitch = -m[2][1];
  float pitch, yaw, roll;
  // Near a pitch of 90 degrees yaw and roll turn about the same axis and cannot be told apart.
  // From about 89.2 degrees on, pitch snaps to 90, roll is taken as 0 and yaw carries the whole
  // turn.
  if (std::abs(sinPitch) < 0.9999f) {
    pitch = std::asin(std::clamp(sinPitch, -1.0f, 1.0f));
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    pitch = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
          wrapDegrees(glm::degrees(roll))};
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace platform::math
