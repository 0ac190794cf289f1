#include "render/scene/LightPools.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::Vec3;
using platform::Vec4;

namespace {

constexpr int kSides = 20;
// How bright a pool is at its middle, and its beam at the lamp, at full strength.
constexpr float kPoolLight = 0.55f;
constexpr float kBeamLight = 0.045f;
// A beam fades out as the eye comes near it, so a lamp beside the vantage does not veil the view.
constexpr float kBeamHidden = 12.0f, kBeamShown = 30.0f;
// The pool's light over its radius (at 0, a third, two thirds, the edge): soft to the rim.
constexpr float kRing[] = {0.0f, 0.35f, 0.7f, 1.0f};
constexpr float kRingLight[] = {1.0f, 0.72f, 0.3f, 0.0f};

struct Box {
  Vec3 lo, hi;
};

// What an item takes up in the world, along the world's axes; a plane is flat.
Box boundsOf(const DrawItem& item) {
  const Vec3 centre(item.model[3]);
  Vec3 half(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == 1 && item.mesh == MeshKind::kPlane) continue;
    half += glm::abs(Vec3(item.model[axis])) * 0.5f;
  }
  return {centre - half, centre + half};
}

}  // namespace

bool LightPools::isLamp(const DrawItem& item) {
  const Vec4& c = item.color;
  return item.unlit && c.g >= 0.6f && c.b >= 0.4f && c.r >= 0.6f;
}

std::vector<LightPool> LightPools::find(const SceneDrawList& list, const Vec3& eye) {
  std::vector<const DrawItem*> lamps;
  for (const DrawItem& item : list.opaque)
    if (isLamp(item)) lamps.push_back(&item);
  std::sort(lamps.begin(), lamps.end(), [&](const DrawItem* a, const DrawItem* b) {
    return glm::distance(Vec3(a->model[3]), eye) < glm::distance(Vec3(b->model[3]), eye);
  });
  if (lamps.size() > kMostPools) lamps.resize(kMostPools);
  std::vector<LightPool> pools;
  for (const DrawItem* lamp : lamps) {
    const Vec3 at(lamp->model[3]);
    float ground = -1e30f;
    for (const DrawItem& item : list.opaque) {
      if (item.unlit) continue;
      const Box b = boundsOf(item);
      if (at.x < b.lo.x || at.x > b.hi.x || at.z < b.lo.z || at.z > b.hi.z) continue;
      const float wide = std::max(b.hi.x - b.lo.x, b.hi.z - b.lo.z), area = (b.hi.x - b.lo.x) * (b.hi.z - b.lo.z);
      if (b.hi.y <= at.y - kClearance && wide >= kLeastLength && area >= kLeastArea) ground = std::max(ground, b.hi.y);
    }
    if (ground < -1e29f) continue;
    LightPool pool;
    pool.lamp = at;
    pool.centre = Vec3(at.x, ground, at.z);
    const Vec3 size = boundsOf(*lamp).hi - boundsOf(*lamp).lo;
    pool.radius = std::max(at.y - ground, 0.5f * std::max(size.x, size.z)) * 1.1f;
    pool.color = Vec3(lamp->color);
    pools.push_back(pool);
  }
  return pools;
}

void LightPools::build(const std::vector<LightPool>& pools, float strength, const Vec3& eye, WeatherTriangles& out) {
  if (strength <= 0.0f) return;
  constexpr float kLift = 0.04f;  // above the surface, so the pool is not lost in it
  for (const LightPool& pool : pools) {
    const Vec3 centre = pool.centre + Vec3(0, kLift, 0);
    auto rim = [&](int ring, int side) {
      const float a = 2.0f * 3.14159265f * float(side) / float(kSides);
      return centre + Vec3(std::cos(a), 0, std::sin(a)) * (pool.radius * kRing[ring]);
    };
    auto light = [&](int ring) { return Vec4(pool.color * (kPoolLight * strength * kRingLight[ring]), 1.0f); };
    for (int s = 0; s < kSides; ++s) {
      out.push_back({centre, light(0)});
      out.push_back({rim(1, s + 1), light(1)});
      out.push_back({rim(1, s), light(1)});
      for (int ring = 1; ring + 1 < 4; ++ring) {
        out.push_back({rim(ring, s), light(ring)});
        out.push_back({rim(ring, s + 1), light(ring)});
        out.push_back({rim(ring + 1, s + 1), light(ring + 1)});
        out.push_back({rim(ring, s), light(ring)});
        out.push_back({rim(ring + 1, s + 1), light(ring + 1)});
        out.push_back({rim(ring + 1, s), light(ring + 1)});
      }
    }
    // The beam: a cone from the lamp to two thirds of the pool, brightest at the lamp.
    const float beam = kBeamLight * strength *
                       std::clamp((glm::distance(pool.lamp, eye) - kBeamHidden) / (kBeamShown - kBeamHidden), 0.0f, 1.0f);
    if (beam <= 0.0f) continue;
    const Vec4 top(pool.color * beam, 1.0f), bottom(pool.color * (beam * 0.25f), 1.0f);
    for (int s = 0; s < kSides; ++s) {
      out.push_back({pool.lamp, top});
      out.push_back({rim(2, s), bottom});
      out.push_back({rim(2, s + 1), bottom});
    }
  }
}

}  // namespace render
