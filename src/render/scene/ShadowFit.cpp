#include "render/scene/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace render {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

namespace {

// The view's eight corners, the far ones drawn in to kReach along their rays.
std::array<Vec3, 8> viewCorners(const Mat4& inverseViewProjection, const Vec3& eye) {
  std::array<Vec3, 8> c{};
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
    const Vec4 n = inverseViewProjection * Vec4(x, y, -1, 1), f = inverseViewProjection * Vec4(x, y, 1, 1);
    const Vec3 nearCorner = Vec3(n) / n.w, farCorner = Vec3(f) / f.w;
    const float length = glm::distance(nearCorner, farCorner);
    const float reach = std::max(ShadowFit::kReach - glm::distance(eye, nearCorner), 0.0f);
    c[i] = nearCorner;
    c[i + 4] = length > reach ? nearCorner + (farCorner - nearCorner) * (reach / length) : farCorner;
  }
  return c;
}

// The corners of the view inside the slab low <= y <= high, and where its
// edges cross the slab's faces: the corners of the view cut to the slab.
std::vector<Vec3> cutToSlab(const std::array<Vec3, 8>& c, float low, float high) {
  static constexpr std::pair<int, int> kEdges[] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                                   {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  std::vector<Vec3> points;
  for (const Vec3& p : c)
    if (p.y >= low && p.y <= high) points.push_back(p);
  for (const auto& [a, b] : kEdges)
    for (float y : {low, high}) {
      const float da = c[size_t(a)].y - y, db = c[size_t(b)].y - y;
      if ((da < 0) != (db < 0) && da != db) points.push_back(glm::mix(c[size_t(a)], c[size_t(b)], da / (da - db)));
    }
  return points;
}

}  // namespace

float ShadowFit::steppedSide(float side) {
  if (side <= kMinSide) return kMinSide;
  const float steps = std::ceil(std::log(side / kMinSide) / std::log(1.2f) - 1e-4f);
  return kMinSide * std::pow(1.2f, steps);
}

ShadowBox ShadowFit::fit(const Mat4& inverseViewProjection, const Vec3& eye, const Vec3& sunDirection,
                         const Vec3& castersLo, const Vec3& castersHi, float seenLowest, float seenHighest,
                         int mapSize) {
  ShadowBox box;
  if (castersLo.x > castersHi.x || seenLowest > seenHighest || mapSize <= 0) return box;
  // Nothing above the highest caster is shadowed.
  const std::vector<Vec3> seen =
      cutToSlab(viewCorners(inverseViewProjection, eye), seenLowest, std::min(seenHighest, castersHi.y));
  if (seen.empty()) return box;
  // A sphere round them: its size does not change as the view turns about
  // the upright, so neither do the texels while the scope pans.
  Vec3 centre(0.0f);
  for (const Vec3& p : seen) centre += p / float(seen.size());
  float radius = 0;
  for (const Vec3& p : seen) radius = std::max(radius, glm::distance(p, centre));
  // A view reaching far past the casters (a small scene, or the edge of a
  // district) needs only what lies under them, thrown along the sun's rays
  // down to the lowest part in view.
  const Vec3 dir = glm::normalize(sunDirection);
  const float drop = std::max(castersHi.y - seenLowest, 0.0f);
  const float thrown = drop * glm::length(glm::vec2(dir.x, dir.z)) / std::max(std::abs(dir.y), 0.1f);
  Vec3 cutLo(1e30f), cutHi(-1e30f);
  for (const Vec3& p : seen) cutLo = glm::min(cutLo, p), cutHi = glm::max(cutHi, p);
  cutLo = glm::max(cutLo, Vec3(castersLo.x - thrown, cutLo.y, castersLo.z - thrown));
  cutHi = glm::min(cutHi, Vec3(castersHi.x + thrown, cutHi.y, castersHi.z + thrown));
  if (cutLo.x > cutHi.x || cutLo.z > cutHi.z) return box;
  if (glm::distance(cutLo, cutHi) * 0.5f < radius) {
    centre = (cutLo + cutHi) * 0.5f;
    radius = glm::distance(cutLo, cutHi) * 0.5f;
  }
  // Turned only, never moved, so the texels keep their places from frame to frame.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 lightView = glm::lookAt(-dir, Vec3(0), up);
  const Vec3 middle(lightView * Vec4(centre, 1));
  float castersNearest = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? castersHi.x : castersLo.x, (i & 2) ? castersHi.y : castersLo.y,
                      (i & 4) ? castersHi.z : castersLo.z);
    castersNearest = std::max(castersNearest, (lightView * Vec4(corner, 1)).z);
  }
  // Whole steps, and a texel to spare each side for the move to whole texels.
  const float side = steppedSide(2.0f * radius * float(mapSize) / float(std::max(mapSize - 2, 1)));
  box.texel = side / float(mapSize);
  const glm::vec2 at = glm::floor(glm::vec2(middle) / box.texel) * box.texel;
  // The light looks down -z: the casters towards it are the nearest, the receivers the furthest.
  // Its near and far sides in whole steps too, so a small turn of the view
  // leaves the whole box as it was and the still casters' map can be kept.
  const float nearest = std::floor((std::min(-castersNearest, -middle.z - radius) - 1.0f) / kDepthStep) * kDepthStep;
  const float furthest = std::ceil((-middle.z + radius + 1.0f) / kDepthStep) * kDepthStep;
  box.depthRange = furthest - nearest;
  const Mat4 projection =
      glm::ortho(at.x - side * 0.5f, at.x + side * 0.5f, at.y - side * 0.5f, at.y + side * 0.5f, nearest, furthest);
  box.lightSpace = projection * lightView;
  box.empty = false;
  return box;
}

}  // namespace render
