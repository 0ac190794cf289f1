#include "render/ui/ScopePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

constexpr float kW = ScopePicture::kWindow;
constexpr float kFine = 0.0032f;   // half the width of a fine line
constexpr float kPost = 0.016f;    // half the width of a thick post
constexpr float kRim = 0.022f;     // the lens edge's width, beyond the window

// A premultiplied colour laid over what is behind it.
struct Paint {
  float r = 0, g = 0, b = 0, a = 0;
  void over(float cr, float cg, float cb, float ca) {
    const float keep = 1.0f - ca;
    r = cr * ca + r * keep;
    g = cg * ca + g * keep;
    b = cb * ca + b * keep;
    a = ca + a * keep;
  }
};

bool box(float x, float y, float x0, float x1, float y0, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
bool hline(float x, float y, float x0, float x1, float at, float half) { return box(x, y, x0, x1, at - half, at + half); }
bool vline(float x, float y, float y0, float y1, float at, float half) { return box(x, y, at - half, at + half, y0, y1); }
bool disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A fine cross through the centre, from `gap` out to `reach`.
bool fineCross(float x, float y, float gap, float reach) {
  const float ax = std::abs(x), ay = std::abs(y);
  return (ay <= kFine && ax >= gap && ax <= reach) || (ax <= kFine && ay >= gap && ay <= reach);
}

// Thick posts from `from` out to the window's edge, on the sides named.
bool posts(float x, float y, float from, bool top = true) {
  const float ax = std::abs(x);
  return (std::abs(y) <= kPost && ax >= from) || (ax <= kPost && y <= -from) || (top && ax <= kPost && y >= from);
}

// Marks across a line every `step` from the centre out to `reach`, every
// `longEvery`-th one longer.
bool hashes(float along, float across, float step, float reach, float half, int longEvery) {
  const float a = std::abs(along);
  if (a < step * 0.5f || a > reach + kFine) return false;
  const int n = int(std::lround(a / step));
  if (std::abs(a - float(n) * step) > kFine) return false;
  const float length = n % longEvery == 0 ? half * 1.8f : half;
  return std::abs(across) <= length;
}

// What the reticle puts at a point: black lines, and the lit parts in red
// (their glow round them is drawn as a soft halo).
struct Reticle {
  bool black = false;
  float lit = 0;  // 0..1
};

float glow(float distance, float radius) { return std::clamp(1.0f - distance / radius, 0.0f, 1.0f) * 0.35f; }

Reticle reticle(float x, float y, int look) {
  Reticle out;
  const float d = std::hypot(x, y);
  switch (look) {
    default:
    case 0:  // duplex
      out.black = fineCross(x, y, 0.0f, 0.42f) || posts(x, y, 0.42f);
      break;
    case 1:  // mil-dot
      out.black = fineCross(x, y, 0.0f, 0.6f) || posts(x, y, 0.6f);
      for (int i = 1; i <= 5 && !out.black; ++i) {
        const float at = 0.1f * float(i);
        out.black = disc(x, y, at, 0, 0.012f) || disc(x, y, -at, 0, 0.012f) || disc(x, y, 0, at, 0.012f) ||
                    disc(x, y, 0, -at, 0.012f);
      }
      break;
    case 2:  // lit centre dot
      out.black = fineCross(x, y, 0.07f, 0.5f) || posts(x, y, 0.5f);
      if (d <= 0.011f) out.lit = 1;
      else out.lit = glow(d - 0.011f, 0.02f);
      break;
    case 3:  // range marks for holdover
      out.black = fineCross(x, y, 0.0f, 0.55f) || posts(x, y, 0.55f, false) ||
                  hashes(x, y, 0.1f, 0.5f, 0.014f, 5);
      {
        const float marks[4][2] = {{-0.08f, 0.07f}, {-0.17f, 0.055f}, {-0.27f, 0.042f}, {-0.38f, 0.03f}};
        for (const auto& m : marks) out.black = out.black || hline(x, y, -m[1], m[1], m[0], kFine);
      }
      break;
    case 4: {  // three posts, the bottom one pointed
      const float ax = std::abs(x);
      const bool sides = std::abs(y) <= kPost && ax >= 0.09f;
      // The bottom post narrows to a point at the centre.
      const bool bottom = y <= -0.03f && ax <= std::min(kPost * 1.4f, (-y - 0.03f) * 0.35f);
      out.black = sides || bottom || vline(x, y, 0.0f, kW, 0.0f, kFine * 0.8f);
      break;
    }
    case 5:  // a ring round a lit dot
      out.black = std::abs(d - 0.26f) <= kFine || (fineCross(x, y, 0.26f, 0.34f)) || posts(x, y, 0.68f);
      if (d <= 0.012f) out.lit = 1;
      else out.lit = glow(d - 0.012f, 0.022f);
      break;
    case 6:  // mil hash marks, a lit bar across the centre
      out.black = fineCross(x, y, 0.045f, 0.6f) || posts(x, y, 0.6f) || hashes(x, y, 0.05f, 0.5f, 0.012f, 2) ||
                  hashes(y, x, 0.05f, 0.5f, 0.012f, 2);
      if (hline(x, y, -0.04f, 0.04f, 0.0f, kFine * 1.2f) || vline(x, y, -0.04f, 0.04f, 0.0f, kFine * 1.2f)) out.lit = 1;
      break;
    case 7: {  // a lit chevron over range marks
      out.black = hline(x, y, -0.62f, -0.06f, 0.0f, kFine) || hline(x, y, 0.06f, 0.62f, 0.0f, kFine) ||
                  vline(x, y, -0.6f, -0.06f, 0.0f, kFine) || posts(x, y, 0.62f, false) ||
                  hashes(x, y, 0.1f, 0.5f, 0.016f, 5) || (y < 0 && hashes(y, x, 0.1f, 0.5f, 0.016f, 5));
      // The chevron's tip sits on the point of aim; its arms open downwards.
      const float ax = std::abs(x);
      if (y <= 0 && y >= -0.05f && std::abs(-y - ax) <= kFine * 1.6f) out.lit = 1;
      break;
    }
  }
  return out;
}

// One sample of the picture at x, y (-1..1, y up).
Paint sample(float x, float y, int look) {
  Paint p;
  const float d = std::hypot(x, y);
  if (d >= kW + kRim) {
    p.over(0, 0, 0, 1);
    return p;
  }
  if (d >= kW) {
    // The lens edge: dark metal, a little lighter where the light falls on it.
    const float light = std::max(0.0f, (-x + y) / (d * 1.4142f));
    const float across = (d - kW) / kRim;
    const float shade = 0.05f + 0.10f * light * (1.0f - across);
    p.over(shade, shade, shade * 1.05f, 1);
    return p;
  }
  // The vignette darkens the last stretch of the window, faintly.
  if (const float v = ScopePicture::vignette(d); v > 0) p.over(0, 0, 0, v);
  // A thin glint just inside the lens edge.
  if (d > kW - 0.006f) p.over(0.8f, 0.85f, 0.9f, 0.18f);
  const Reticle r = reticle(x, y, look);
  if (r.black) p.over(0.02f, 0.02f, 0.02f, 1);
  if (r.lit > 0) p.over(1.0f, 0.16f, 0.08f, std::min(1.0f, r.lit));
  return p;
}

}  // namespace

float ScopePicture::vignette(float d) {
  constexpr float kStart = kW * kVignetteStart;
  if (d <= kStart) return 0;
  const float t = std::min((d - kStart) / (kW - kStart), 1.0f);
  return kVignetteDepth * t * t;
}

int ScopePicture::lookOf(std::string_view name) {
  if (name == "scope") return 0;
  if (name.size() == 6 && name.substr(0, 5) == "scope" && name[5] >= '0' && name[5] <= '7') return name[5] - '0';
  return -1;
}

PixelImage ScopePicture::draw(int look) {
  constexpr int kSamples = 4;  // per side of a pixel, so thin lines stay smooth
  PixelImage img(kSize, kSize, 0);
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      Paint sum;
      const float cx = (float(px) + 0.5f) / float(kSize) * 2.0f - 1.0f, cy = 1.0f - (float(py) + 0.5f) / float(kSize) * 2.0f;
      if (std::hypot(cx, cy) > kW + kRim + 4.0f / float(kSize)) {
        img.set(px, py, 0x000000FFu);  // deep in the ring: every sample is black
        continue;
      }
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (float(px) + (float(sx) + 0.5f) / kSamples) / float(kSize) * 2.0f - 1.0f;
          const float y = 1.0f - (float(py) + (float(sy) + 0.5f) / kSamples) / float(kSize) * 2.0f;
          const Paint s = sample(x, y, look);
          sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
        }
      const float n = float(kSamples * kSamples), a = sum.a / n;
      auto channel = [&](float premultiplied) {
        return uint32_t(std::lround(std::clamp(a > 0 ? premultiplied / n / a : 0.0f, 0.0f, 1.0f) * 255.0f));
      };
      const uint32_t alpha = uint32_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
      img.set(px, py, alpha == 0 ? 0u : channel(sum.r) << 24 | channel(sum.g) << 16 | channel(sum.b) << 8 | alpha);
    }
  return img;
}

}  // namespace render
