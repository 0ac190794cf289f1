#include "render/scene/RainField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

using platform::Vec3;
using platform::Vec4;

namespace {

constexpr float kPi = 3.14159265f;
// The hip view's half height as a tangent (57 degrees high): the zoom is measured from it.
constexpr float kHipHalfTangent = 0.5430f;
// How far out each cylinder of drops stands in the hip view, metres.
constexpr float kLayerDistance[RainField::kLayers] = {3.0f, 5.5f, 9.5f, 16.0f};
// How bright each cylinder's streaks are: the near ones read most.
constexpr float kLayerCover[RainField::kLayers] = {0.34f, 0.3f, 0.26f, 0.22f};
// Half a streak's width in pixels.
constexpr float kLayerHalfWidth[RainField::kLayers] = {0.9f, 0.75f, 0.6f, 0.55f};
// The spacing of the drops as a share of their distance, in a downpour.
constexpr float kSpacing = 0.125f;
// Drops looked at per cylinder at most: looking almost straight down, the
// grid round the view's cone would otherwise grow to a hundred thousand.
constexpr int kMostDrops = 20000;
// How long a streak looks: the way a drop falls in this many seconds.
constexpr float kStreakSeconds = 0.03f;
const Vec3 kWind{1.4f, 0.0f, 0.6f};  // metres a second, slanting the streaks

float unit(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return float(h >> 8) / 16777216.0f;
}

}  // namespace

float RainField::zoomStep(const CameraView& view) {
  const float halfTangent = 1.0f / std::max(std::abs(view.projection[1][1]), 1e-4f);
  const float zoom = std::max(kHipHalfTangent / halfTangent, 1.0f);
  return std::exp2(std::round(std::log2(zoom)));
}

void RainField::build(const CameraView& view, float rain, double time, float viewportHeight, const Vec3& tint,
                      WeatherTriangles& out) {
  if (rain <= 0.0f) return;
  const float halfTangent = 1.0f / std::max(std::abs(view.projection[1][1]), 1e-4f);
  const float aspect = std::abs(view.projection[1][1] / view.projection[0][0]);
  const float step = zoomStep(view);
  // The half angle of the cone round the view's corners, and where the view looks.
  const float reach = std::atan(halfTangent * std::sqrt(1.0f + aspect * aspect)) * 1.1f;
  const Vec3 f = glm::normalize(view.forward);
  const float yaw = std::atan2(f.x, f.z);
  const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f));
  const float across = std::min(reach / std::max(std::cos(pitch), 0.2f), kPi);
  const float lowest = std::clamp(pitch - reach, -1.3f, 1.3f), highest = std::clamp(pitch + reach, -1.3f, 1.3f);
  const Vec3 fall = glm::normalize(Vec3(kWind.x, -kFallSpeed, kWind.z));
  const float pixel = 2.0f * halfTangent / std::max(viewportHeight, 1.0f);  // metres per pixel a metre out

  for (int k = 0; k < kLayers; ++k) {
    const float d = kLayerDistance[k] * step;
    // Zoomed in, the drops stand as much further out as they stand closer together in angle.
    const float spacing = kSpacing / step / std::sqrt(std::min(rain, 1.0f));
    const int columns = std::max(3, int(std::lround(2.0f * kPi / spacing)));
    const float c = 2.0f * kPi * d / float(columns);  // the spacing in metres, a whole number round the circle
    const float lo = d * std::tan(lowest), hi = d * std::tan(highest);
    const double fallen = double(kFallSpeed) * time;
    const double rows = std::floor(fallen / double(c));
    const float frac = float(fallen - rows * double(c));
    const int first = int(std::floor((yaw - across) * d / c)), last = int(std::ceil((yaw + across) * d / c));
    int looked = 0;
    for (int i = first; i <= last && looked < kMostDrops; ++i) {
      const uint32_t column = uint32_t(((i % columns) + columns) % columns);
      const float phase = unit(column, uint32_t(k), 7u) * c;
      const int top = int(std::floor((hi + c + frac - phase) / c)), bottom = int(std::ceil((lo + frac - phase) / c));
      for (int jr = bottom; jr <= top && looked < kMostDrops; ++jr, ++looked) {
        const uint32_t drop = uint32_t(int64_t(rows) + jr);
        const float theta = (float(i) + 0.15f + 0.7f * unit(column, drop, uint32_t(k) + 11u)) * c / d;
        const float radius = d * (0.8f + 0.4f * unit(column, drop, uint32_t(k) + 23u));
        const float h = c * float(jr) + phase - frac;
        const Vec3 head = view.eye + Vec3(std::sin(theta) * radius, h, std::cos(theta) * radius);
        const float length = kFallSpeed * kStreakSeconds * (0.7f + 0.6f * unit(column, drop, uint32_t(k) + 31u));
        const Vec3 tail = head - fall * length;
        // Off screen, a streak still costs the rasteriser its set-up.
        const glm::vec4 clip = view.viewProjection * glm::vec4(head, 1.0f);
        if (clip.w <= 0.0f || std::abs(clip.x) > clip.w * 1.02f || clip.y < -clip.w * 1.02f || clip.y > clip.w * 1.3f)
          continue;
        const Vec3 toEye = view.eye - head;
        const Vec3 side0 = glm::cross(fall, toEye);
        if (glm::dot(side0, side0) < 1e-8f) continue;
        const Vec3 side = glm::normalize(side0) * (kLayerHalfWidth[k] * pixel * glm::length(toEye));
        const float cover = kLayerCover[k] * (0.6f + 0.4f * unit(column, drop, uint32_t(k) + 43u));
        const Vec4 bright(tint, cover), faint(tint, 0.0f);
        out.push_back({head - side, bright});
        out.push_back({head + side, bright});
        out.push_back({tail + side, faint});
        out.push_back({head - side, bright});
        out.push_back({tail + side, faint});
        out.push_back({tail - side, faint});
      }
    }
  }
}

}  // namespace render
