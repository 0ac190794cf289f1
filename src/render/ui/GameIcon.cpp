#include "render/ui/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};

Colour mix(Colour a, Colour b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Over: b painted on a with b's alpha.
Colour over(Colour a, Colour b) { return mix(a, {b.r, b.g, b.b, 1.0f}, b.a); }

float smoothEdge(float distanceInside, float pixel) { return std::clamp(distanceInside / pixel + 0.5f, 0.0f, 1.0f); }

// One point of the icon in [-1, 1] coordinates, y down.
Colour paintPoint(float x, float y, float pixel, bool maskable) {
  // A rounded dark tile (a full square for a maskable icon, the scope shrunk into its safe circle).
  const float corner = 0.28f;
  const float qx = std::max(std::fabs(x) - (0.96f - corner), 0.0f), qy = std::max(std::fabs(y) - (0.96f - corner), 0.0f);
  const float tileInside = maskable ? 1.0f : corner - std::sqrt(qx * qx + qy * qy);
  Colour c{0, 0, 0, 0};
  const Colour tile = mix(Colour{0.16f, 0.19f, 0.23f, 1}, Colour{0.07f, 0.08f, 0.10f, 1}, (y + 1) * 0.5f);
  c = over(c, {tile.r, tile.g, tile.b, smoothEdge(tileInside, pixel)});
  if (maskable) {
    x /= 0.8f;
    y /= 0.8f;
    pixel /= 0.8f;
  }

  const float r = std::sqrt(x * x + y * y);
  // The lens: a dusk sky over a dark ridge, a little vignetted.
  const float lensR = 0.70f;
  if (r < lensR + pixel) {
    Colour view = mix(Colour{0.98f, 0.66f, 0.35f, 1}, Colour{0.30f, 0.45f, 0.70f, 1}, (0.15f - y) / 0.85f);
    const float ridge = 0.22f + 0.06f * std::sin(x * 5.0f) + 0.03f * std::sin(x * 13.0f + 1.0f);
    if (y > ridge) view = mix(Colour{0.13f, 0.17f, 0.15f, 1}, Colour{0.06f, 0.08f, 0.07f, 1}, (y - ridge) * 2.0f);
    view = mix(view, Colour{0, 0, 0, 1}, std::pow(r / lensR, 3.0f) * 0.55f);
    c = over(c, {view.r, view.g, view.b, smoothEdge(lensR - r, pixel)});
  }
  // The scope's tube: a metal ring with a bright rim.
  const float ringIn = 0.70f, ringOut = 0.84f;
  const float ringInside = std::min(r - ringIn, ringOut - r);
  Colour metal = mix(Colour{0.52f, 0.56f, 0.60f, 1}, Colour{0.14f, 0.15f, 0.17f, 1}, (y + x * 0.4f + 1) * 0.5f);
  metal = mix(metal, Colour{0.85f, 0.88f, 0.92f, 1}, std::clamp(1.0f - std::fabs(r - ringOut + 0.02f) / 0.02f, 0.0f, 1.0f) * 0.6f);
  c = over(c, {metal.r, metal.g, metal.b, smoothEdge(ringInside, pixel)});

  if (r < ringIn) {
    // Reticle: fine cross hairs, thick posts towards the rim, a red dot.
    const float fine = 0.008f, post = 0.03f;
    const float along = std::max(std::fabs(x), std::fabs(y));
    const float across = std::min(std::fabs(x), std::fabs(y));
    const float half = along > 0.36f ? post : fine;
    const float gap = 0.08f;
    if (along > gap) c = over(c, {0.02f, 0.02f, 0.02f, smoothEdge(half - across, pixel) * 0.92f});
    c = over(c, {0.95f, 0.12f, 0.10f, smoothEdge(0.035f - r, pixel)});
    c = over(c, {1.0f, 0.55f, 0.45f, smoothEdge(0.012f - std::sqrt((x + 0.01f) * (x + 0.01f) + (y + 0.01f) * (y + 0.01f)), pixel)});
  }
  return c;
}

uint32_t toRgba(Colour c) {
  const auto channel = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

}  // namespace

PixelImage GameIcon::paint(int size, bool maskable) {
  size = std::clamp(size, kSmallest, kLargest);
  PixelImage icon(size, size);
  const float pixel = 2.0f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Premultiplied sum of 4 x 4 samples, so edges are smooth.
      Colour sum;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const Colour s = paintPoint(-1.0f + pixel * (float(x) + (float(sx) + 0.5f) / 4.0f),
                                      -1.0f + pixel * (float(y) + (float(sy) + 0.5f) / 4.0f), pixel, maskable);
          sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
        }
      const Colour c = sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16.0f} : Colour{};
      icon.set(x, y, toRgba(c));
    }
  return icon;
}

}  // namespace render
