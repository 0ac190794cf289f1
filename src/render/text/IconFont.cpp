/*
 * Finds the installed icon font, maps icon names to code points and rasterises single glyphs with
 * stb_truetype. Drawing pulls the font bytes through a function-local static, so the disk is
 * searched on the first request and the outcome, even an empty one, is kept for the rest of the
 * run. A caller goes from name to code point to picture, and a failed step shows up as 0 or false.
 */
#include "render/text/IconFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>


namespace render {

const std::vector<IconName>& IconFont::names() {
  static const std::vector<IconName> kNames{
      {"gold", 0xF1C0},     {"cash", 0xF0D6},   {"energy", 0xF0E7}, {"lock", 0xF023},      {"gear", 0xF013},
      {"pause", 0xF04C},    {"play", 0xF04B},   {"star", 0xF005},   {"gift", 0xF06B},      {"trophy", 0xF091},
      {"crosshair", 0xF05B}, {"share", 0xF1E0}, {"back", 0xF060},   {"check", 0xF00C},     {"close", 0xF00D},
      {"forward", 0xF061},  {"left", 0xF053},   {"right", 0xF054},  {"user", 0xF007},      {"map", 0xF279},
      {"cart", 0xF07A},     {"film", 0xF008},   {"clock", 0xF017},  {"volume", 0xF028},    {"home", 0xF015},
      {"info", 0xF129},     {"refresh", 0xF021}, {"dollar", 0xF155}, {"shield", 0xF132},    {"rocket", 0xF135},
      {"bomb", 0xF1E2},     {"user-times", 0xF235}, {"heartbeat", 0xF21E}, {"sign-out", 0xF08B}, {"warning", 0xF071},
  };
  return kNames;
}

// Linear search over the table; 0 doubles as the "not found" answer, so no entry may use it as its
// code point.
uint32_t IconFont::codepoint(std::string_view name) {
  for (const IconName& n : names())
    if (n.name == name) return n.codepoint;
  return 0;
}

const std::vector<unsigned char>& IconFont::fontData() {
  // The initialiser runs once, on the first call. A font installed later is not noticed until the
  // program restarts.
  static const std::vector<unsigned char> data = [] {
    static const char* const kPlaces[] = {
        "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
        "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf",
        "/usr/share/fonts/TTF/fontawesome-webfont.ttf",
    };
    // The system's copy (the package depends on fonts-font-awesome), never one of our own.
    for (const char* place : kPlaces) {
      std::ifstream in(place, std::ios::binary);
      if (!in) continue;
      std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      stbtt_fontinfo info{};
      // A file that opens but does not parse as a font is passed over, and the next place is
      // tried.
      if (!bytes.empty() && stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
        return bytes;
    }
    return std::vector<unsigned char>{};
  }();
  return data;
}

bool IconFont::draw(uint32_t codepoint, int size, PixelImage& out) {
  const std::vector<unsigned char>& data = fontData();
  if (data.empty() || size < 8) return false;
  stbtt_fontinfo info{};
  if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return false;
  const int glyph = stbtt_FindGlyphIndex(&info, int(codepoint));
  // Index 0 is TrueType's slot for a character the font does not have.
  if (glyph == 0) return false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1);
  // The box is in unscaled font units. With extent 1000 and size 100 the scale is 0.086, so the
  // larger side takes 86 pixels and leaves about 7 on either side.
  const int extent = std::max(x1 - x0, y1 - y0);
  if (extent <= 0) return false;
  // The glyph's larger side fills the square but for a margin that keeps
  // the filtered edge inside the picture.
  const float scale = float(size) * 0.86f / float(extent);
  int w = 0, h = 0, ox = 0, oy = 0;
  unsigned char* bitmap = stbtt_GetGlyphBitmap(&info, scale, scale, glyph, &w, &h, &ox, &oy);
  if (!bitmap) return false;
  // The output is replaced only after the bitmap exists, so a false return leaves the caller's
  // picture as it was.
  out = PixelImage(size, size, 0xFFFFFF00u);
  // Centring uses the bitmap's own size; the baseline offsets ox and oy play no part.
  const int left = (size - w) / 2, top = (size - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int px = left + x, py = top + y;
      if (px >= 0 && py >= 0 && px < size && py < size) out.set(px, py, 0xFFFFFF00u | bitmap[y * w + x]);
    }
  stbtt_FreeBitmap(bitmap, nullptr);
  return true;
}

}  // namespace render
