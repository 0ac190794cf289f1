// The rifle rig's angles for a direction, in degrees as the rig turns: yaw
// about y from +z towards +x, pitch positive looking down. Shared by the
// auto-player and the benchmarks that aim like a player. Depends on Math.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace app::aim {

inline float yawOf(const platform::Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
inline float pitchOf(const platform::Vec3& d) { return -glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))); }
// An angle brought into -180..180.
inline float wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

}  // namespace app::aim
