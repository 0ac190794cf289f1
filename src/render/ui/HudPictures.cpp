#include "render/ui/HudPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace render {

namespace {

using Shade = std::function<float(float x, float y)>;  // alpha at x, y in -1..1, y up

// A picture of one colour whose alpha is the shade, sampled 3x3 per pixel.
PixelImage paintShade(int width, int height, uint32_t rgb, const Shade& shade) {
  PixelImage img(width, height, 0);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      float sum = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          const float x = (float(px) + (float(sx) + 0.5f) / 3.0f) / float(width) * 2.0f - 1.0f;
          const float y = 1.0f - (float(py) + (float(sy) + 0.5f) / 3.0f) / float(height) * 2.0f;
          sum += std::clamp(shade(x, y), 0.0f, 1.0f);
        }
      const auto alpha = uint32_t(std::lround(sum / 9.0f * 255.0f));
      img.set(px, py, alpha ? rgb << 8 | alpha : 0u);
    }
  return img;
}

float smooth(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Darkest at the corners, gone well before the middle, so the view stays clear.
float bloodEdge(float x, float y) {
  const float edge = std::max(std::abs(x), std::abs(y)) * 0.55f + std::hypot(x, y) * 0.45f;
  const float streaks = 0.85f + 0.15f * std::sin(std::atan2(y, x) * 9.0f);
  return smooth(0.62f, 1.18f, edge) * streaks;
}

// A stroke from the centre's gap out along a diagonal.
float stroke(float x, float y, float from, float to, float half) {
  const float ax = std::abs(x), ay = std::abs(y);
  const float along = (ax + ay) * 0.70710678f, across = std::abs(ax - ay) * 0.70710678f;
  return along >= from && along <= to && across <= half ? 1.0f : 0.0f;
}

float hitMarker(float x, float y) { return stroke(x, y, 0.35f, 0.85f, 0.08f); }

float headMarker(float x, float y) {
  const float ring = std::abs(std::hypot(x, y) - 0.22f) <= 0.05f ? 1.0f : 0.0f;
  return std::max(stroke(x, y, 0.38f, 0.98f, 0.1f), ring);
}

// A wedge whose point is at the top, hollowed at its base.
float damageArrow(float x, float y) {
  if (y > 0.9f || y < -0.7f) return 0;
  const float halfWidth = (0.9f - y) * 0.55f;
  const float notch = -0.7f + (0.9f - std::abs(x)) * 0.25f;
  return std::abs(x) <= halfWidth && y >= notch ? 1.0f : 0.0f;
}

}  // namespace

bool HudPictures::paint(std::string_view name, PixelImage& out) {
  if (name == "bloodedge") out = paintShade(256, 256, 0xFFFFFF, bloodEdge);
  else if (name == "hitmarker") out = paintShade(64, 64, 0xFFFFFF, hitMarker);
  else if (name == "headmarker") out = paintShade(64, 64, 0xFFFFFF, headMarker);
  else if (name == "damagearrow") out = paintShade(64, 64, 0xFFFFFF, damageArrow);
  else return false;
  return true;
}

}  // namespace render
