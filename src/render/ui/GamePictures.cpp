/*
 * Paints the game's pictures from code, choosing a painter function by name. Most painters create
 * a Paint canvas of fixed size, lay shapes on it from back to front and hand over the result as a
 * PixelImage; the glow and the placeholder write pixels directly. The convenience shapes end in
 * one sampling routine, while font icons are blended in from IconFont's alpha. Since later shapes
 * cover earlier ones, the order of calls inside a painter is part of the picture. Nothing is
 * cached, so each request paints anew.
 */
#include "render/ui/GamePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "render/text/IconFont.h"

namespace render {

namespace {

struct P {
  float x, y;
};

// 0xRRGGBB with a separate alpha, straight (not premultiplied).
struct Color {
  float r, g, b, a = 1;
};

// Splits 0xRRGGBB: 0xFF8000 becomes 1, 0.502 and 0.
Color rgb(uint32_t hex, float a = 1) {
  return {float((hex >> 16) & 0xFFu) / 255.0f, float((hex >> 8) & 0xFFu) / 255.0f, float(hex & 0xFFu) / 255.0f, a};
}

// Blends alpha as well as colour, and clamps t so that a gradient holds its end colours outside
// its range.
Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

using Inside = std::function<bool(float x, float y)>;
using Shade = std::function<Color(float x, float y)>;

// A picture being painted: shapes laid one over another, pixel coordinates
// with y down.
class Paint {
 public:
  // The canvas starts fully transparent. Pixels lie row by row, and the sizes are widened before
  // multiplying so the product is computed in size_t.
  Paint(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), Color{0, 0, 0, 0}) {}

  // The core of the class: tests a 4 x 4 grid of points in each pixel of the given box, which must
  // enclose the shape, as anything outside it is never tested. The box is rounded outwards and cut
  // to the canvas, so shapes may hang over the border.
  void shape(const Inside& inside, const Shade& shade, float x0, float y0, float x1, float y1) {
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(float(x) + (float(sx) + 0.5f) / 4.0f, float(y) + (float(sy) + 0.5f) / 4.0f)) ++hits;
        if (hits == 0) continue;
        // The shade is asked once, at the pixel's centre, and coverage goes into alpha: 8 hits of
        // 16 halve it. This smooths edges without calling the shade sixteen times.
        Color c = shade(float(x) + 0.5f, float(y) + 0.5f);
        c.a *= float(hits) / 16.0f;
        over(x, y, c);
      }
  }
  void shape(const Inside& inside, Color c, float x0, float y0, float x1, float y1) {
    shape(inside, [c](float, float) { return c; }, x0, y0, x1, y1);
  }

  void rect(float x0, float y0, float x1, float y1, const Shade& shade) {
    // The right and lower sides are excluded, so rectangles that share a side never both claim a
    // sample point.
    shape([=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, shade, x0, y0, x1, y1);
  }
  void rect(float x0, float y0, float x1, float y1, Color c) {
    rect(x0, y0, x1, y1, [c](float, float) { return c; });
  }
  void roundRect(float x0, float y0, float x1, float y1, float r, const Shade& shade) {
    shape(
        [=](float x, float y) {
          // qx and qy are the distances past the corner centres and are 0 along the straight
          // sides. With x0 = y0 = 0 and r = 10, the point (4, 2) gives 6 and 8, whose squares add
          // to 100, just inside the corner.
          const float qx = std::max({x0 + r - x, x - (x1 - r), 0.0f}), qy = std::max({y0 + r - y, y - (y1 - r), 0.0f});
          return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= r * r;
        },
        shade, x0, y0, x1, y1);
  }
  void roundRect(float x0, float y0, float x1, float y1, float r, Color c) {
    roundRect(x0, y0, x1, y1, r, [c](float, float) { return c; });
  }
  // Both radii must be above zero, as the inside test divides by them.
  void ellipse(float cx, float cy, float rx, float ry, const Shade& shade) {
    shape([=](float x, float y) { return sq((x - cx) / rx) + sq((y - cy) / ry) <= 1.0f; }, shade, cx - rx, cy - ry,
          cx + rx, cy + ry);
  }
  void ellipse(float cx, float cy, float rx, float ry, Color c) {
    ellipse(cx, cy, rx, ry, [c](float, float) { return c; });
  }
  void disc(float cx, float cy, float r, Color c) { ellipse(cx, cy, r, r, c); }
  void ring(float cx, float cy, float inner, float outer, Color c) {
    shape(
        [=](float x, float y) {
          // Comparing squared distances avoids a square root for each sample.
          const float d = sq(x - cx) + sq(y - cy);
          return d <= outer * outer && d >= inner * inner;
        },
        c, cx - outer, cy - outer, cx + outer, cy + outer);
  }
  void polygon(const std::vector<P>& pts, const Shade& shade) {
    // The start values are inverted, so an empty point list leaves an empty box and the inside
    // test, which would wrap on size() - 1, is not run.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const P& p : pts) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Capturing the points by reference is enough because shape() finishes with the function
    // before it returns.
    shape(
        [&pts](float x, float y) {
          bool in = false;
          for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const P& a = pts[i];
            const P& b = pts[j];
            // Even-odd rule: the point is inside when a ray to one side crosses an odd number of
            // edges. The first comparison rejects horizontal edges, so the division that follows
            // never has a zero divisor.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
          }
          return in;
        },
        shade, x0, y0, x1, y1);
  }
  void polygon(const std::vector<P>& pts, Color c) {
    polygon(pts, [c](float, float) { return c; });
  }
  // A thick straight line.
  void line(P a, P b, float width, Color c) {
    // The floor on the length prevents a division by zero when both ends coincide. The normal is
    // scaled to half the width: from (0, 0) to (10, 0) with width 4 it is (0, 2), and the corners
    // lie 2 above and below the line.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::max(std::hypot(dx, dy), 1e-4f);
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
  }
  // An icon of the icon font, its larger side `size` pixels, centred.
  void icon(std::string_view name, float cx, float cy, float size, Color c) {
    PixelImage glyph;
    // IconFont::draw refuses sizes below 8, so smaller requests are raised to it.
    const int s = std::max(8, int(size));
    // Without the icon font the picture is simply painted without its icon; no error is passed on.
    if (!IconFont::draw(IconFont::codepoint(name), s, glyph)) return;
    const int left = int(std::lround(cx - float(s) / 2)), top = int(std::lround(cy - float(s) / 2));
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        // Only the glyph's alpha byte is used; the colour comes from the argument. Pixels off the
        // canvas are skipped here because over() does no bounds check.
        const float a = float(glyph.at(x, y) & 0xFFu) / 255.0f;
        if (a <= 0 || left + x < 0 || top + y < 0 || left + x >= w_ || top + y >= h_) continue;
        over(left + x, top + y, {c.r, c.g, c.b, c.a * a});
      }
  }

  // Converts to 8 bits a channel, red in the top byte and alpha in the lowest. The canvas is left
  // unchanged.
  PixelImage take() const {
    PixelImage img(w_, h_, 0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Color& c = px_[size_t(y) * size_t(w_) + size_t(x)];
        auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        img.set(x, y, byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a));
      }
    return img;
  }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  static float sq(float v) { return v * v; }
  // Source-over blending for straight alpha. Half-opaque white on opaque black gives alpha 1 and
  // grey 0.5. Dividing by the result's alpha is why two fully clear colours have to return early.
  // The caller guarantees that x and y lie on the canvas.
  void over(int x, int y, Color s) {
    Color& d = px_[size_t(y) * size_t(w_) + size_t(x)];
    const float a = s.a + d.a * (1 - s.a);
    if (a <= 0) return;
    d.r = (s.r * s.a + d.r * d.a * (1 - s.a)) / a;
    d.g = (s.g * s.a + d.g * d.a * (1 - s.a)) / a;
    d.b = (s.b * s.a + d.b * d.a * (1 - s.a)) / a;
    d.a = a;
  }
  int w_, h_;
  std::vector<Color> px_;
};

Shade vertical(Color top, Color bottom, float y0, float y1) {
  // The span is held to at least one pixel, so a gradient of no height cannot divide by zero.
  return [=](float, float y) { return mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); };
}

// A small deterministic random sequence, so every start paints the same.
struct Dice {
  // The seed decides the whole sequence, so adding or removing one draw changes everything painted
  // after it.
  uint32_t state;
  float next() {
    // Unsigned arithmetic wraps at 32 bits by definition, which the recurrence relies on.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return float(state >> 8) / float(1u << 24);
  }
};

void banknote(Paint& p, float x0, float y0, float x1, float y1) {
  // Margins, oval and icon scale with the note's height, so the same code serves the large note
  // and the small ones on the bundles.
  const float h = y1 - y0;
  p.roundRect(x0, y0, x1, y1, h * 0.08f, vertical(rgb(0x4CAF50), rgb(0x2E7D32), y0, y1));
  p.shape(
      [=](float x, float y) {
        // The border is what lies in the outer rectangle but not in the inner one. For a note 84
        // high it starts about 7.6 pixels in and is about 2.9 thick.
        const float m = h * 0.09f, t = h * 0.035f;
        const bool inOuter = x > x0 + m && x < x1 - m && y > y0 + m && y < y1 - m;
        const bool inInner = x > x0 + m + t && x < x1 - m - t && y > y0 + m + t && y < y1 - m - t;
        return inOuter && !inInner;
      },
      rgb(0xA5D6A7, 0.8f), x0, y0, x1, y1);
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  p.ellipse(cx, cy, h * 0.3f, h * 0.33f, rgb(0x81C784));
  p.icon("dollar", cx, cy, h * 0.4f, rgb(0x1B5E20));
  p.disc(x0 + h * 0.22f, cy, h * 0.09f, rgb(0x81C784, 0.8f));
  p.disc(x1 - h * 0.22f, cy, h * 0.09f, rgb(0x81C784, 0.8f));
}

// A strapped bundle of notes seen a little from above: top face, then the
// paper edges below it.
void bundle(Paint& p, float x0, float y0, float x1, float y1, float depth) {
  // The paper block is the note's rectangle moved down by depth; the note then covers all but the
  // lower strip. A bundle therefore reaches to y1 + depth, which callers must leave room for.
  p.roundRect(x0, y0 + depth, x1, y1 + depth, 4, rgb(0xE8E4D0));
  // One-pixel lines every 3 pixels suggest the separate sheets.
  for (float y = y1 + 2; y < y1 + depth; y += 3) p.rect(x0 + 3, y, x1 - 3, y + 1, rgb(0x9E9A80, 0.8f));
  banknote(p, x0, y0, x1, y1);
  const float mid = (x0 + x1) / 2;
  // The strap is 14 percent of the width and runs on down over the paper edges; a darker strip on
  // its left gives it thickness.
  p.rect(mid - (x1 - x0) * 0.07f, y0, mid + (x1 - x0) * 0.07f, y1 + depth, rgb(0xF3E5AB));
  p.rect(mid - (x1 - x0) * 0.07f, y0, mid - (x1 - x0) * 0.05f, y1 + depth, rgb(0xC8B873));
}

// A gold bar from the front: the sloping top face, then the front.
void goldBar(Paint& p, float x0, float y0, float x1, float y1) {
  // The sloping face takes the upper 38 percent of the height and is 12 percent narrower at each
  // end along its far edge.
  const float h = y1 - y0, inset = (x1 - x0) * 0.12f, top = y0 + h * 0.38f;
  p.polygon({{x0 + inset, y0}, {x1 - inset, y0}, {x1, top}, {x0, top}}, vertical(rgb(0xFFF59D), rgb(0xFFD54F), y0, top));
  p.rect(x0, top, x1, y1, vertical(rgb(0xFFC107), rgb(0xB8860B), top, y1));
  p.rect(x0, top, x1, top + 1.5f, rgb(0xFFFDE7, 0.9f));
  p.line({x0 + inset * 1.6f, y0 + h * 0.12f}, {x0 + (x1 - x0) * 0.45f, y0 + h * 0.12f}, h * 0.06f, rgb(0xFFFFFF, 0.7f));
}

PixelImage cash() {
  Paint p(160, 100);
  banknote(p, 6, 8, 154, 92);
  return p.take();
}

PixelImage cashPile() {
  Paint p(200, 150);
  p.ellipse(100, 132, 92, 14, rgb(0x000000, 0.35f));
  // Lower bundles come first, so the higher ones overlap them: the third ends at 72 + 16 = 88,
  // over the tops of the first two at 78.
  bundle(p, 10, 78, 100, 112, 16);
  bundle(p, 100, 78, 190, 112, 16);
  bundle(p, 55, 38, 145, 72, 16);
  bundle(p, 70, 4, 160, 36, 14);
  return p.take();
}

PixelImage goldStack(int rows) {
  // Three rows get the larger canvas and other counts the smaller one. The row count is also a
  // divisor below, so it must be above zero.
  Paint p(rows == 3 ? 200 : 150, rows == 3 ? 150 : 120);
  const float W = float(p.width()), H = float(p.height());
  p.ellipse(W / 2, H - 12, W * 0.45f, 10, rgb(0x000000, 0.35f));
  const float barW = W * 0.9f / float(rows), barH = (H - 20) / float(rows);
  // Works from the bottom row, which has as many bars as there are rows, up to the single bar on
  // top.
  for (int r = rows - 1; r >= 0; --r) {
    const int count = r + 1;
    // Rows rise by 86 percent of a bar's height, so each covers a little of the one below. For
    // three rows a bar is about 43.3 high, and the bottom edges lie at 136, 98.7 and 61.5.
    const float y1 = H - 14 - float(rows - 1 - r) * barH * 0.86f, y0 = y1 - barH;
    // Centres the row: three bars of 60 on a canvas 200 wide start at x = 10.
    const float left = W / 2 - float(count) * barW / 2;
    for (int i = 0; i < count; ++i)
      goldBar(p, left + float(i) * barW + 1.5f, y0, left + float(i + 1) * barW - 1.5f, y1);
  }
  return p.take();
}

PixelImage energy() {
  Paint p(128, 128);
  // The dark disc shows only as a rim 6 pixels wide around the lighter one.
  p.disc(64, 64, 60, rgb(0x0D47A1));
  p.ellipse(64, 64, 54, 54, vertical(rgb(0x42A5F5), rgb(0x1565C0), 10, 118));
  p.icon("energy", 64, 66, 82, rgb(0xFFEB3B));
  return p.take();
}

PixelImage gift() {
  Paint p(128, 128);
  p.rect(20, 58, 108, 120, vertical(rgb(0xE53935), rgb(0xB71C1C), 58, 120));
  // The lid is wider than the box and overlaps its top by 2 pixels, so no gap can show. The ribbon
  // follows and crosses both.
  p.rect(14, 42, 114, 60, vertical(rgb(0xEF5350), rgb(0xC62828), 42, 60));
  p.rect(56, 42, 72, 120, rgb(0xFFD54F));
  p.rect(56, 42, 60, 120, rgb(0xFFF59D));
  p.ellipse(46, 32, 18, 11, rgb(0xFFC107));
  p.ellipse(82, 32, 18, 11, rgb(0xFFC107));
  // Smaller dark ellipses on the golden ones read as the openings of the bow's loops; the knot
  // goes on last to hide where they meet.
  p.ellipse(46, 32, 9, 5, rgb(0xB8860B));
  p.ellipse(82, 32, 9, 5, rgb(0xB8860B));
  p.disc(64, 38, 8, rgb(0xFFB300));
  return p.take();
}

PixelImage padlock() {
  Paint p(128, 128);
  // The shackle is a whole ring with two straight legs. The body painted afterwards hides the
  // ring's lower part and the ends of the legs, so moving the body down would expose them.
  p.ring(64, 50, 22, 33, rgb(0x90A4AE));
  p.rect(31, 50, 42, 66, rgb(0x90A4AE));
  p.rect(86, 50, 97, 66, rgb(0x90A4AE));
  p.ring(64, 50, 26, 29, rgb(0xCFD8DC, 0.8f));
  p.roundRect(20, 60, 108, 122, 12, vertical(rgb(0xFFCA28), rgb(0xC77800), 60, 122));
  p.roundRect(24, 63, 104, 70, 3, rgb(0xFFF59D, 0.6f));
  p.disc(64, 86, 10, rgb(0x3E2723));
  p.polygon({{58, 88}, {70, 88}, {73, 108}, {55, 108}}, rgb(0x3E2723));
  return p.take();
}

PixelImage headshot() {
  Paint p(160, 160);
  p.disc(80, 80, 78, rgb(0xFFB300));
  p.ellipse(80, 80, 70, 70, vertical(rgb(0x37474F), rgb(0x1C262B), 10, 150));
  p.ellipse(80, 128, 40, 24, rgb(0x90A4AE));  // shoulders
  p.disc(80, 70, 28, rgb(0xB0BEC5));           // head
  // The four strokes end 18 pixels from the head's centre, on this ring's inner edge, so ring and
  // lines join without a gap.
  p.ring(80, 70, 18, 23, rgb(0xE53935));
  p.line({80, 30}, {80, 52}, 5, rgb(0xE53935));
  p.line({80, 88}, {80, 110}, 5, rgb(0xE53935));
  p.line({40, 70}, {62, 70}, 5, rgb(0xE53935));
  p.line({98, 70}, {120, 70}, 5, rgb(0xE53935));
  p.disc(80, 70, 4, rgb(0xE53935));
  return p.take();
}

PixelImage blood() {
  Paint p(256, 256);
  Dice dice{7};
  const Color dark = rgb(0x6D0000), mid = rgb(0x9B0A0A), light = rgb(0xC62828);
  // Fourteen overlapping discs with radii of 26 to 48, at most 34 from the centre, form the pool.
  // The first seven are dark and the later, lighter ones go over them.
  for (int i = 0; i < 14; ++i) {
    const float a = dice.next() * 6.2832f, d = dice.next() * 34;
    p.disc(128 + std::cos(a) * d, 128 + std::sin(a) * d, 26 + dice.next() * 22, i < 7 ? dark : mid);
  }
  for (int i = 0; i < 22; ++i) {
    // Drops land 70 to 120 pixels out, and 6.2832 is a full turn. With a radius of up to 12 a drop
    // can pass the border of the canvas, where the sampling box cuts it off.
    const float a = dice.next() * 6.2832f, d = 70 + dice.next() * 50, r = 3 + dice.next() * 9;
    const P at{128 + std::cos(a) * d, 128 + std::sin(a) * d};
    // The streak starts 30 pixels further in than its drop, which ties most drops to the pool.
    p.line({128 + std::cos(a) * (d - 30), 128 + std::sin(a) * (d - 30)}, at, r * 0.8f, mid);
    p.disc(at.x, at.y, r, mid);
  }
  p.ellipse(112, 108, 18, 10, rgb(0xE57373, 0.35f));
  p.disc(128, 128, 30, light);
  p.disc(128, 128, 24, mid);
  return p.take();
}

// A rifle seen from its right side, muzzle to the right.
struct RifleLook {
  // Matched against the part of the picture name after "rifle-", so it must be unique in the
  // table.
  std::string_view name;
  float barrel;     // share of the picture's width the barrel reaches out to
  uint32_t stock;   // stock and fore-end colour
  uint32_t body;    // receiver colour
  bool thumbhole;   // a skeleton stock
  bool bipod;
  bool brake;       // a muzzle brake
  float scope;      // scope length as a share of the width
};

// Stock and receiver in the colours of the rifle's own model, so the
// picture on a list or a buy panel is the rifle on the stand.
constexpr std::array<RifleLook, 12> kRifles{{
    {"xm109", 0.97f, 0x2E3033, 0x232427, false, true, true, 0.26f},
    {"tac330", 0.95f, 0xA38A61, 0x806B4A, false, false, false, 0.24f},
    {"xm200", 0.96f, 0x404247, 0x383A3F, true, true, true, 0.28f},
    {"amr2", 0.98f, 0x575E40, 0x4A5036, false, true, true, 0.3f},
    {"dmr25", 0.9f, 0x2E3033, 0x232427, false, false, false, 0.22f},
    {"m25", 0.92f, 0x8F5C2B, 0x24262B, false, false, false, 0.24f},
    {"dsr50", 0.94f, 0x2A2B2E, 0x404247, true, true, true, 0.27f},
    {"sakotrg", 0.95f, 0x4A5438, 0x363D29, true, false, true, 0.26f},
    {"dragonov", 0.93f, 0x78301A, 0x24262B, true, false, false, 0.2f},
    {"xm500", 0.95f, 0x404247, 0x383A3F, false, true, true, 0.28f},
    {"cheyatam200", 0.97f, 0x575E40, 0x4A5036, true, true, true, 0.3f},
    {"dmr500", 0.92f, 0x2E3033, 0x232427, false, false, false, 0.24f},
}};

PixelImage rifle(const RifleLook& look) {
  // Grip, receiver, magazine and fore-end have fixed places on this 320 x 112 canvas; the table
  // varies only the barrel, the scope, the colours, the stock and the optional parts.
  Paint p(320, 112);
  const float W = 320;
  const Color stock = rgb(look.stock), body = rgb(look.body), metal = rgb(0x1E2124), shine = rgb(0x9AA3A8, 0.7f);
  // Light and shadow are derived from the one stock colour: 18 percent towards white at the top
  // and 35 percent towards black at the bottom.
  const Shade stockShade = vertical(mix(stock, rgb(0xFFFFFF), 0.18f), mix(stock, rgb(0x000000), 0.35f), 50, 96);
  // Stock: butt plate at the left, down to the grip.
  if (look.thumbhole) {
    p.polygon({{8, 46}, {92, 50}, {104, 62}, {96, 80}, {22, 92}, {8, 94}}, stockShade);
    p.ellipse(58, 70, 16, 7, rgb(0x000000, 0.0f));
    // The opening is a dark patch laid on the stock, not a hole, so the background does not show
    // through it.
    p.polygon({{40, 64}, {80, 62}, {78, 74}, {44, 78}}, rgb(0x101214, 0.85f));
  } else {
    p.polygon({{8, 48}, {100, 52}, {108, 64}, {100, 74}, {30, 88}, {8, 96}}, stockShade);
  }
  p.rect(4, 46, 10, 97, metal);  // butt pad
  // Grip and trigger guard.
  p.polygon({{100, 62}, {122, 62}, {114, 96}, {96, 96}}, stockShade);
  p.ring(134, 70, 6, 9, metal);
  // Receiver and fore-end.
  p.roundRect(100, 50, 196, 68, 3, vertical(mix(body, rgb(0xFFFFFF), 0.2f), body, 50, 68));
  p.roundRect(190, 54, 250, 70, 4, stockShade);
  p.rect(150, 68, 168, 88, metal);  // magazine
  p.rect(104, 52, 190, 54, shine);
  // Barrel out to its muzzle.
  const float muzzle = W * look.barrel;
  // A share of 0.97 puts the muzzle at x = 310.4. The barrel starts where the receiver ends and is
  // painted after the fore-end, so it lies on top of it.
  p.rect(196, 55, muzzle, 61, vertical(rgb(0x50575C), metal, 55, 61));
  p.rect(196, 55, muzzle, 56, shine);
  // The brake covers the last 18 pixels of the barrel and stands 3 pixels proud on both sides.
  if (look.brake) p.roundRect(muzzle - 18, 52, muzzle, 64, 2, metal);
  if (look.bipod) {
    p.line({232, 68}, {218, 100}, 4, metal);
    p.line({236, 68}, {250, 100}, 4, metal);
  }
  // Scope on its two rings.
  const float scopeLen = W * look.scope, sx0 = 104, sx1 = sx0 + scopeLen;
  // The mounts overlap the tube's lower edge and are painted first, so the tube hides their tops.
  // They are placed from the scope's two ends and follow its length: a share of 0.26 is 83.2
  // pixels and puts the front end at 187.2.
  p.rect(sx0 + 14, 38, sx0 + 22, 50, metal);
  p.rect(sx1 - 22, 38, sx1 - 14, 50, metal);
  p.roundRect(sx0, 28, sx1, 42, 6, vertical(rgb(0x4A5055), rgb(0x15181A), 28, 42));
  p.roundRect(sx0 - 6, 25, sx0 + 12, 45, 5, metal);
  p.roundRect(sx1 - 10, 24, sx1 + 6, 46, 5, metal);
  p.rect(sx0 + 20, 30, sx1 - 16, 32, shine);
  p.ellipse(sx1 + 5, 35, 2, 8, rgb(0x4FC3F7, 0.9f));  // objective lens glint
  return p.take();
}

// Backdrops: a sky, a ground and the silhouettes of the region's place.
PixelImage trainYard() {
  Paint p(512, 256);
  p.rect(0, 0, 512, 170, vertical(rgb(0xF6A85C), rgb(0xFBD7A1), 0, 170));
  p.disc(400, 120, 34, rgb(0xFFF3C4, 0.9f));
  // The ground starts 5 pixels above the sky's lower end, so no clear row is left between them.
  p.rect(0, 165, 512, 256, vertical(rgb(0x7A5A3A), rgb(0x4A3420), 165, 256));
  // Water tower and a shed far off.
  p.rect(60, 70, 66, 168, rgb(0x3E2C20));
  p.rect(104, 70, 110, 168, rgb(0x3E2C20));
  p.roundRect(48, 40, 122, 78, 8, rgb(0x4A3528));
  p.polygon({{300, 168}, {300, 120}, {360, 96}, {420, 120}, {420, 168}}, rgb(0x5A4032));
  // Wagons on the near track.
  for (int i = 0; i < 3; ++i) {
    // Wagons are 116 wide at steps of 126, which leaves gaps of 10; the last one ends at 508, just
    // inside the picture.
    const float x = 140.0f + float(i) * 126.0f;
    p.rect(x, 120, x + 116, 182, vertical(rgb(i == 1 ? 0x8D3B2B : 0x5D4037), rgb(0x3B2418), 120, 182));
    for (float r = x + 10; r < x + 110; r += 14) p.rect(r, 124, r + 3, 178, rgb(0x000000, 0.18f));
    p.disc(x + 22, 188, 10, rgb(0x1A1410));
    p.disc(x + 94, 188, 10, rgb(0x1A1410));
  }
  // Rails running into the distance.
  p.polygon({{0, 206}, {512, 196}, {512, 200}, {0, 212}}, rgb(0xB0A090));
  p.polygon({{0, 236}, {512, 220}, {512, 225}, {0, 243}}, rgb(0xB0A090));
  // The sleepers go on after the rails at 80 percent opacity, so the rails show through faintly.
  // Their lower ends are shifted to the left for a slight slant.
  for (float x = 8; x < 512; x += 28) p.polygon({{x, 204}, {x + 12, 204}, {x + 10, 244}, {x - 4, 244}}, rgb(0x3A2818, 0.8f));
  return p.take();
}

PixelImage ship() {
  Paint p(512, 256);
  p.rect(0, 0, 512, 150, vertical(rgb(0x6FA8DC), rgb(0xCFE2F3), 0, 150));
  p.rect(0, 150, 512, 256, vertical(rgb(0x1F5F8B), rgb(0x0B2F4A), 150, 256));
  // Taking the start from y staggers the wave strokes: the rows at 160, 174 and 188 begin at x =
  // 0, 14 and 28.
  for (float y = 160; y < 256; y += 14)
    for (float x = float(int(y) % 40); x < 512; x += 60) p.rect(x, y, x + 26, y + 2, rgb(0xFFFFFF, 0.18f));
  // Hull, decks and cranes.
  p.polygon({{40, 150}, {470, 150}, {440, 206}, {80, 206}}, vertical(rgb(0x5A6570), rgb(0x2C333A), 150, 206));
  p.rect(40, 150, 470, 156, rgb(0xB23A2E));
  p.rect(300, 88, 420, 150, vertical(rgb(0xE0E4E8), rgb(0xA8B0B8), 88, 150));
  p.rect(330, 60, 400, 90, rgb(0xC8CED4));
  for (float x = 308; x < 414; x += 16) p.rect(x, 100, x + 9, 108, rgb(0x263238));
  p.rect(360, 30, 368, 60, rgb(0x37474F));
  // Four blocks in alternating colours, 46 wide with gaps of 6; the last ends at 282, clear of the
  // superstructure at 300.
  for (int i = 0; i < 4; ++i) {
    const float x = 80.0f + float(i) * 52.0f;
    p.rect(x, 114, x + 46, 150, rgb(i % 2 ? 0xC0392B : 0x2E86C1));
  }
  p.line({120, 150}, {150, 40}, 5, rgb(0xF2B134));
  p.line({150, 40}, {250, 70}, 4, rgb(0xF2B134));
  return p.take();
}

PixelImage destroyedCity() {
  Paint p(512, 256);
  p.rect(0, 0, 512, 200, vertical(rgb(0x8E7F6A), rgb(0xC9B48E), 0, 200));
  Dice dice{11};
  for (int i = 0; i < 5; ++i) p.ellipse(60 + dice.next() * 400, 40 + dice.next() * 60, 60, 22, rgb(0x5D5448, 0.35f));
  float x = 0;
  // Buildings of random width fill the skyline from left to right. A step is at least 44 pixels,
  // so the loop ends, and the last building may run over the right border, where it is cut.
  while (x < 512) {
    const float w = 40 + dice.next() * 60, top = 70 + dice.next() * 80;
    std::vector<P> outline{{x, 210}, {x, top}};
    // Adding to y lowers the point, so the roof line is notched by up to 26 pixels below its
    // nominal top every 8 pixels.
    for (float t = x + 8; t < x + w; t += 8) outline.push_back({t, top + dice.next() * 26});
    outline.push_back({x + w, top + 10 + dice.next() * 20});
    outline.push_back({x + w, 210});
    p.polygon(outline, vertical(rgb(0x6B5E4E), rgb(0x3E362C), top, 210));
    // The first window row lies 30 below the top, deeper than any of these notches. Every window
    // place takes one roll, painted or not, and about 60 percent are painted.
    for (float wy = top + 30; wy < 200; wy += 22)
      for (float wx = x + 8; wx < x + w - 10; wx += 16)
        if (dice.next() < 0.6f) p.rect(wx, wy, wx + 7, wy + 10, rgb(0x1E1A15, 0.85f));
    x += w + 4;
  }
  // The ground starts at 200 and covers the buildings' feet, which reach down to 210.
  p.rect(0, 200, 512, 256, vertical(rgb(0x7D6B55), rgb(0x4D4032), 200, 256));
  for (int i = 0; i < 12; ++i) {
    const float rx = dice.next() * 512, ry = 210 + dice.next() * 40;
    p.polygon({{rx, ry + 10}, {rx + 10, ry}, {rx + 26, ry + 4}, {rx + 30, ry + 12}}, rgb(0x5A4A3A));
  }
  return p.take();
}

PixelImage abandonedCity() {
  Paint p(512, 256);
  p.rect(0, 0, 512, 200, vertical(rgb(0x0E1A2B), rgb(0x2E4A5E), 0, 200));
  p.disc(420, 54, 26, rgb(0xE8EEF2));
  p.disc(410, 48, 24, rgb(0x0E1A2B, 0.0f));
  Dice dice{5};
  for (int i = 0; i < 40; ++i) p.disc(dice.next() * 512, dice.next() * 120, 0.8f + dice.next(), rgb(0xFFFFFF, 0.7f));
  // Starting left of the picture cuts the first building at the border, so the skyline does not
  // begin with a clean wall.
  float x = -10;
  while (x < 512) {
    const float w = 50 + dice.next() * 70, top = 50 + dice.next() * 90;
    p.rect(x, top, x + w, 210, vertical(rgb(0x22303C), rgb(0x121A22), top, 210));
    for (float wy = top + 14; wy < 200; wy += 18)
      for (float wx = x + 8; wx < x + w - 10; wx += 14) {
        // One roll decides each window: below 0.08, about one in twelve, it is lit amber,
        // otherwise dark.
        const float roll = dice.next();
        p.rect(wx, wy, wx + 6, wy + 9, roll < 0.08f ? rgb(0xFFD180, 0.9f) : rgb(0x0A1016, 0.8f));
      }
    x += w + 6;
  }
  // Painted after the buildings so that the street hides their lower edge at 210.
  p.rect(0, 205, 512, 256, vertical(rgb(0x2A3036), rgb(0x15191C), 205, 256));
  for (float lx = 0; lx < 512; lx += 64) p.rect(lx, 228, lx + 32, 232, rgb(0xC9B458, 0.6f));
  return p.take();
}

PixelImage pointer() {
  Paint p(64, 80);
  // The larger dark triangle remains visible as an outline around the golden one. The tip points
  // down, at (32, 76).
  p.polygon({{4, 4}, {60, 4}, {32, 76}}, rgb(0x7A4A00));
  p.polygon({{10, 8}, {54, 8}, {32, 66}}, vertical(rgb(0xFFE082), rgb(0xFFA000), 8, 66));
  p.disc(32, 20, 7, rgb(0xFFFFFF, 0.85f));
  return p.take();
}

PixelImage glow() {
  PixelImage img(128, 128, 0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // 63.5 is the middle of 128 pixels counted by index, which keeps the glow symmetric.
      const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f) / 64.0f;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // Squaring makes the light fall off faster: half way out alpha is 0.25, stored as 64. The
      // colour stays white even where alpha is 0, so filtering brings no dark fringe into the
      // edge.
      img.set(x, y, 0xFFFFFF00u | uint32_t(std::lround(a * a * 255.0f)));
    }
  return img;
}

PixelImage missing() {
  PixelImage img(32, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) img.set(x, y, ((x / 8 + y / 8) % 2) ? 0xFF00FFFFu : 0x101010FFu);
  return img;
}

}  // namespace

// The rifle names are derived from kRifles, so a new table row is listed and paintable at once.
// Another new picture needs both an entry here and a branch in paint().
const std::vector<std::string>& GamePictures::names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> n{"cash",     "cash-pile",       "gold",        "gold-pile",   "energy",
                               "gift",     "padlock",         "headshot",    "blood",       "region-trainyard",
                               "region-ship", "region-city",  "region-abandoned", "wheel-pointer", "glow",
                               "missing"};
    for (const RifleLook& r : kRifles) n.push_back("rifle-" + std::string(r.name));
    return n;
  }();
  return kNames;
}

// Compares the name with one branch after another and paints on the spot. For an unknown name it
// returns false and leaves the output untouched; the "missing" picture is not substituted here, so
// the caller has to ask for it by name.
bool GamePictures::paint(std::string_view name, PixelImage& out) {
  if (name == "cash") out = cash();
  else if (name == "cash-pile") out = cashPile();
  else if (name == "gold") out = goldStack(2);
  else if (name == "gold-pile") out = goldStack(3);
  else if (name == "energy") out = energy();
  else if (name == "gift") out = gift();
  else if (name == "padlock") out = padlock();
  else if (name == "headshot") out = headshot();
  else if (name == "blood") out = blood();
  else if (name == "region-trainyard") out = trainYard();
  else if (name == "region-ship") out = ship();
  else if (name == "region-city") out = destroyedCity();
  else if (name == "region-abandoned") out = abandonedCity();
  else if (name == "wheel-pointer") out = pointer();
  else if (name == "glow") out = glow();
  else if (name == "missing") out = missing();
  else if (name.substr(0, 6) == "rifle-") {
    // substr(6) skips the "rifle-" prefix, so "rifle-m25" looks up "m25".
    const auto it = std::find_if(kRifles.begin(), kRifles.end(), [&](const RifleLook& r) { return r.name == name.substr(6); });
    if (it == kRifles.end()) return false;
    out = rifle(*it);
  } else {
    return false;
  }
  return true;
}

}  // namespace render
