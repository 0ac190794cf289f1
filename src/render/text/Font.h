// A TrueType font baked into glyph atlases with stb_truetype, one atlas per
// pixel size, baked on first use and kept. CPU only: the UI renderer
// uploads the atlases, the text layout reads the glyph metrics.
// Sizes are clamped to 6..96 px; larger text is drawn from the 96 px atlas
// scaled up (see BakedFont::scale). Characters the font lacks, or that fall
// outside the baked ranges (Latin-1 and a few punctuation marks), show as '?'.
// The named icons of IconFont are baked into the same atlas from the icon
// font, so a text may hold them (a private-use code point such as U+F0E7).
// Depends on stb_truetype and the standard library only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

struct Glyph {
  // Quad corners relative to the pen on the baseline, pixels, y down.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
};

struct BakedFont {
  int pixelSize = 0;  // the size the atlas was baked at
  int atlasWidth = 0;  // one byte of coverage per texel
  int atlasHeight = 0;  // only the rows the glyphs reach
  std::vector<uint8_t> atlas;
  float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
  std::unordered_map<uint32_t, Glyph> glyphs;

  const Glyph& glyph(uint32_t codepoint) const;
  float lineHeight() const { return ascent - descent + lineGap; }
};

class Font {
 public:
  static constexpr int kMinPixels = 6;
  static constexpr int kMaxPixels = 96;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // nullptr with a message when the file is missing or not a font.
  static std::unique_ptr<Font> load(const std::string& path, std::string& error);
  // DejaVu Sans from the usual system folders.
  static std::unique_ptr<Font> loadDefault(std::string& error);

  // The atlas that serves text of this pixel size (clamped to the baked range).
  const BakedFont& baked(int pixelSize);
  // How much the quads of baked(pixelSize) must be scaled to reach pixelSize.
  static float scaleFor(int pixelSize);
  // Extra advance between two characters at the baked size, pixels.
  float kerning(const BakedFont& font, uint32_t left, uint32_t right) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::map<int, std::unique_ptr<BakedFont>> baked_;
};

}  // namespace render
