// The pools of light glowing lamps cast at night, found from the draw list
// alone: every warm or white glowing part (a lamp head, a floodlight, a lit
// window; red and coloured signs light nothing) lights the highest surface
// at least kClearance below it that is a floor, a street or a deck, not the
// top of a post, a tower or a car (so a floodlight on a tower lights the
// ground round it), in a round pool as wide as it is high, with a
// faint beam from the lamp down to it (faded out near the eye). As triangles for the weather pass,
// drawn added to what is there. CPU only; depends on SceneDrawList and
// WeatherVertex.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "render/scene/SceneDrawList.h"
#include "render/scene/WeatherVertex.h"

namespace render {

struct LightPool {
  platform::Vec3 lamp{0.0f};
  platform::Vec3 centre{0.0f};  // on the surface lit
  float radius = 1;
  platform::Vec3 color{1.0f};
};

class LightPools {
 public:
  static constexpr float kClearance = 1.0f;
  // A surface lit is at least this long and this big along the ground (metres, square metres).
  static constexpr float kLeastLength = 6.0f;
  static constexpr float kLeastArea = 12.0f;
  static constexpr size_t kMostPools = 48;  // the nearest ones to the eye

  static bool isLamp(const DrawItem& item);
  // The pools under the lamps of `list`, nearest to `eye` first.
  static std::vector<LightPool> find(const SceneDrawList& list, const platform::Vec3& eye);
  // Each pool and its beam at `strength` (Environment::lampLight), appended
  // to `out`; beams near `eye` fade out.
  static void build(const std::vector<LightPool>& pools, float strength, const platform::Vec3& eye,
                    WeatherTriangles& out);
};

}  // namespace render
