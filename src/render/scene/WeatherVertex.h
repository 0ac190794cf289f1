// A corner of the weather pass's triangles (rain streaks, light pools and
// beams): where it is in the world and its colour with its share of cover.
// Depends on Math only.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace render {

struct WeatherVertex {
  platform::Vec3 position;
  platform::Vec4 color;
};

using WeatherTriangles = std::vector<WeatherVertex>;  // three corners each

}  // namespace render
