/*
 * Draws one icon in two ways from one set of shape constants: as pixels, by evaluating a colour
 * function at many points, and as SVG text, by writing the shapes out as elements. Both work in a
 * square from -1 to 1 with y down and lay tile, lens view, tube and dot over one another in the
 * same order. A shape or colour changed in the constants reaches both, but blending formulas and
 * gradient ends are written separately and must be kept in step by hand.
 */
#include "render/ui/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace render {

namespace {

// Channels run from 0 to 1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};

// The clamp lets callers pass a raw position along a gradient; beyond either end the end colour
// holds.
Colour mix(Colour a, Colour b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Over: b painted on a with b's alpha.
Colour over(Colour a, Colour b) { return mix(a, {b.r, b.g, b.b, 1.0f}, b.a); }

// The shapes, in [-1, 1] coordinates, shared by the painter and the SVG.
constexpr float kTileHalf = 0.96f, kCorner = 0.28f;
// The tube is the band between these two radii, and the lens fills everything inside the smaller
// one.
constexpr float kLensR = 0.70f, kRingOut = 0.84f;
// kFine and kPost are half widths. Along each arm the hair starts at kGap from the centre and
// thickens at kPostFrom.
constexpr float kFine = 0.008f, kPost = 0.03f, kPostFrom = 0.36f, kGap = 0.08f;
constexpr float kDotR = 0.035f, kGlintR = 0.012f, kGlintAt = -0.01f;
constexpr Colour kTileTop{0.16f, 0.19f, 0.23f, 1}, kTileBottom{0.07f, 0.08f, 0.10f, 1};
constexpr Colour kSkyLow{0.98f, 0.66f, 0.35f, 1}, kSkyHigh{0.30f, 0.45f, 0.70f, 1};
constexpr Colour kHillNear{0.13f, 0.17f, 0.15f, 1}, kHillFar{0.06f, 0.08f, 0.07f, 1};
constexpr Colour kMetalLight{0.52f, 0.56f, 0.60f, 1}, kMetalDark{0.14f, 0.15f, 0.17f, 1}, kRim{0.85f, 0.88f, 0.92f, 1};
constexpr Colour kHair{0.02f, 0.02f, 0.02f, 0.92f}, kDot{0.95f, 0.12f, 0.10f, 1}, kGlint{1.0f, 0.55f, 0.45f, 1};

// The two waves add at most 0.09, so the ridge stays between 0.13 and 0.31, below the centre since
// y points down. Painter and SVG path both call this, which keeps their outlines equal.
float ridgeAt(float x) { return 0.22f + 0.06f * std::sin(x * 5.0f) + 0.03f * std::sin(x * 13.0f + 1.0f); }

// Turns a signed distance into coverage over one pixel: 0.5 exactly on the edge, 1 from half a
// pixel inside, 0 from half a pixel outside.
float smoothEdge(float distanceInside, float pixel) { return std::clamp(distanceInside / pixel + 0.5f, 0.0f, 1.0f); }

// One point of the icon in [-1, 1] coordinates, y down.
Colour paintPoint(float x, float y, float pixel, bool maskable) {
  // A rounded dark tile (a full square for a maskable icon, the scope shrunk into its safe circle).
  const float qx = std::max(std::fabs(x) - (kTileHalf - kCorner), 0.0f), qy = std::max(std::fabs(y) - (kTileHalf - kCorner), 0.0f);
  // Signed distance to the rounded edge. At x = 0.96, y = 0 qx is 0.96 - 0.68 = 0.28, which equals
  // the corner radius and gives 0. The constant 1 for a maskable icon means full cover up to the
  // picture's border.
  const float tileInside = maskable ? 1.0f : kCorner - std::sqrt(qx * qx + qy * qy);
  Colour c{0, 0, 0, 0};
  const Colour tile = mix(kTileTop, kTileBottom, (y + 1) * 0.5f);
  c = over(c, {tile.r, tile.g, tile.b, smoothEdge(tileInside, pixel)});
  // Dividing the coordinates shrinks what follows: the tube's outer edge at 0.84 lands at 0.672 of
  // the half width. The pixel size is divided too, so edges stay one real pixel soft. The tile has
  // to be painted before this step, or it would shrink as well.
  if (maskable) {
    x /= 0.8f;
    y /= 0.8f;
    pixel /= 0.8f;
  }

  const float r = std::sqrt(x * x + y * y);
  // The lens: a dusk sky over a dark ridge, a little vignetted.
  if (r < kLensR + pixel) {
    // The sky runs from the low colour at y = 0.15 to the high one at y = -0.70, the top of the
    // lens.
    Colour view = mix(kSkyLow, kSkyHigh, (0.15f - y) / 0.85f);
    const float ridge = ridgeAt(x);
    if (y > ridge) view = mix(kHillNear, kHillFar, (y - ridge) * 2.0f);
    // The cube keeps the middle clear: half way out the darkening is 0.125 * 0.55, about 0.07,
    // against 0.55 at the rim.
    view = mix(view, Colour{0, 0, 0, 1}, std::pow(r / kLensR, 3.0f) * 0.55f);
    c = over(c, {view.r, view.g, view.b, smoothEdge(kLensR - r, pixel)});
  }
  // The scope's tube: a metal ring with a bright rim.
  const float ringInside = std::min(r - kLensR, kRingOut - r);
  Colour metal = mix(kMetalLight, kMetalDark, (y + x * 0.4f + 1) * 0.5f);
  // The highlight peaks at radius 0.82 and fades to nothing at 0.80 and 0.84, at most 60 percent
  // strong.
  metal = mix(metal, kRim, std::clamp(1.0f - std::fabs(r - kRingOut + 0.02f) / 0.02f, 0.0f, 1.0f) * 0.6f);
  c = over(c, {metal.r, metal.g, metal.b, smoothEdge(ringInside, pixel)});

  // Testing against the lens radius keeps the posts from running over the tube painted just
  // before.
  if (r < kLensR) {
    // Reticle: fine cross hairs, thick posts towards the rim, a red dot.
    const float along = std::max(std::fabs(x), std::fabs(y));
    // Taking the larger and smaller of |x| and |y| folds the four arms into one. For (0.02, -0.5)
    // along is 0.5 and across is 0.02, which is within the post's half width of 0.03.
    const float across = std::min(std::fabs(x), std::fabs(y));
    const float half = along > kPostFrom ? kPost : kFine;
    if (along > kGap) c = over(c, {kHair.r, kHair.g, kHair.b, smoothEdge(half - across, pixel) * kHair.a});
    c = over(c, {kDot.r, kDot.g, kDot.b, smoothEdge(kDotR - r, pixel)});
    c = over(c, {kGlint.r, kGlint.g, kGlint.b,
                 smoothEdge(kGlintR - std::sqrt((x - kGlintAt) * (x - kGlintAt) + (y - kGlintAt) * (y - kGlintAt)), pixel)});
  }
  return c;
}

// Packs red into the top byte and alpha into the lowest, the layout PixelImage pixels have
// throughout.
uint32_t toRgba(Colour c) {
  const auto channel = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

// Four significant digits keep the SVG short, and the small buffer is ample for that.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", double(v));
  return text;
}

// The clamp holds each channel to two hex digits, so '#', six digits and the terminator fill the
// eight bytes exactly. Alpha is dropped; callers write opacity as its own attribute.
std::string hex(Colour c) {
  char text[8];
  const auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

std::string stop(float offset, Colour c, float opacity = 1.0f) {
  return "<stop offset=\"" + number(offset) + "\" stop-color=\"" + hex(c) + "\" stop-opacity=\"" + number(opacity) + "\"/>";
}

// A gradient running along the line from (x1, y1) to (x2, y2).
std::string linear(const char* id, float x1, float y1, float x2, float y2, const std::string& stops) {
  return "<linearGradient id=\"" + std::string(id) + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + number(x1) +
         "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) + "\">" + stops +
         "</linearGradient>";
}

// Starts at the lens's lower left, samples the ridge at 57 points 0.025 apart and closes through
// the lower right. The square corners reach outside the lens, so the path relies on being drawn
// inside the clip group.
std::string ridgePath() {
  std::string d = "M" + number(-kLensR) + " " + number(kLensR);
  for (int i = 0; i <= 56; ++i) {
    const float x = -kLensR + 2.0f * kLensR * float(i) / 56.0f;
    d += " L" + number(x) + " " + number(ridgeAt(x));
  }
  return d + " L" + number(kLensR) + " " + number(kLensR) + " Z";
}

std::string rect(float x, float y, float w, float h, const std::string& fill) {
  return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) + "\" height=\"" + number(h) +
         "\" " + fill + "/>";
}

// The cross hairs: a fine line near the middle and a thick post towards the rim on each side.
std::string reticle() {
  const std::string fill = "fill=\"" + hex(kHair) + "\" fill-opacity=\"" + number(kHair.a) + "\"";
  std::string out;
  for (int side = -1; side <= 1; side += 2) {
    // SVG rectangles need positive widths, so on the negative side an arm starts at its far end:
    // fine from -0.36 to -0.08 and post from -0.70 to -0.36, mirroring 0.08 to 0.36 and 0.36 to
    // 0.70.
    const float fineFrom = side < 0 ? -kPostFrom : kGap, postFrom = side < 0 ? -kLensR : kPostFrom;
    const float fineLength = kPostFrom - kGap, postLength = kLensR - kPostFrom;
    out += rect(fineFrom, -kFine, fineLength, 2 * kFine, fill) + rect(-kFine, fineFrom, 2 * kFine, fineLength, fill);
    out += rect(postFrom, -kPost, postLength, 2 * kPost, fill) + rect(-kPost, postFrom, 2 * kPost, postLength, fill);
  }
  return out;
}

}  // namespace

std::string GameIcon::svg() {
  const float ringMid = (kLensR + kRingOut) / 2, ringWidth = kRingOut - kLensR;
  // The metal's shade runs along y + 0.4 x, from -1 (light) to 1 (dark).
  const float dx = 0.4f / 1.16f, dy = 1.0f / 1.16f;
  // The vignette darkens by (r / lens)^3 * 0.55.
  std::string vignette;
  // Five stops stand in for the cubic curve, as SVG blends linearly between stops; the middle one
  // has opacity 0.069.
  for (int i = 0; i <= 4; ++i) {
    const float t = float(i) / 4.0f;
    vignette += stop(t, Colour{0, 0, 0, 1}, std::pow(t, 3.0f) * 0.55f);
  }
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"-1 -1 2 2\">\n";
  out += "<defs>";
  out += linear("tile", 0, -1, 0, 1, stop(0, kTileTop) + stop(1, kTileBottom));
  // Same ends as the sky blend in paintPoint.
  out += linear("sky", 0, 0.15f, 0, -0.70f, stop(0, kSkyLow) + stop(1, kSkyHigh));
  // The painter measures the hill's shade from the ridge at each x and reaches the far colour 0.5
  // below it; a single gradient can only start at the ridge's mean height, 0.22.
  out += linear("hill", 0, 0.22f, 0, 0.72f, stop(0, kHillNear) + stop(1, kHillFar));
  out += linear("metal", -dx, -dy, dx, dy, stop(0, kMetalLight) + stop(1, kMetalDark));
  out += "<radialGradient id=\"vignette\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" r=\"" + number(kLensR) +
         "\">" + vignette + "</radialGradient>";
  out += "<clipPath id=\"lens\"><circle r=\"" + number(kLensR) + "\"/></clipPath>";
  out += "</defs>\n";
  out += rect(-kTileHalf, -kTileHalf, 2 * kTileHalf, 2 * kTileHalf,
              "rx=\"" + number(kCorner) + "\" fill=\"url(#tile)\"") + "\n";
  // The clip trims sky, hills and posts to the lens circle. Tube and dot come after the group, so
  // the tube's ring covers the clipped edge.
  out += "<g clip-path=\"url(#lens)\">";
  out += rect(-kLensR, -kLensR, 2 * kLensR, 2 * kLensR, "fill=\"url(#sky)\"");
  out += "<path d=\"" + ridgePath() + "\" fill=\"url(#hill)\"/>";
  out += "<circle r=\"" + number(kLensR) + "\" fill=\"url(#vignette)\"/>";
  out += reticle();
  out += "</g>\n";
  // A stroke is centred on its circle, so radius 0.77 with width 0.14 covers 0.70 to 0.84.
  out += "<circle r=\"" + number(ringMid) + "\" fill=\"none\" stroke=\"url(#metal)\" stroke-width=\"" + number(ringWidth) + "\"/>";
  out += "<circle r=\"" + number(kRingOut - 0.02f) + "\" fill=\"none\" stroke=\"" + hex(kRim) +
         "\" stroke-opacity=\"0.35\" stroke-width=\"0.03\"/>\n";
  out += "<circle r=\"" + number(kDotR) + "\" fill=\"" + hex(kDot) + "\"/>";
  out += "<circle cx=\"" + number(kGlintAt) + "\" cy=\"" + number(kGlintAt) + "\" r=\"" + number(kGlintR) + "\" fill=\"" +
         hex(kGlint) + "\"/>\n";
  out += "</svg>\n";
  return out;
}

PixelImage GameIcon::paint(int size, bool maskable) {
  // The picture can come out smaller or larger than asked, so callers should read the size from
  // the result.
  size = std::clamp(size, kSmallest, kLargest);
  PixelImage icon(size, size);
  // The coordinate range is 2 wide, so at 256 pixels one pixel is about 0.0078.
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
      // Dividing by the summed alpha gives straight alpha back. With 8 opaque red samples and 8
      // clear ones the colour stays full red and alpha is 0.5. A pixel with no cover would divide
      // by zero, hence the separate case.
      const Colour c = sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16.0f} : Colour{};
      icon.set(x, y, toRgba(c));
    }
  return icon;
}

}  // namespace render
