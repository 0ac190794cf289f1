// The icon font: Font Awesome from Debian's fonts-font-awesome (SIL Open
// Font License), found in the usual system folders. Names the icons the
// game shows ("gold", "energy", ...) by their code points, so a scene asks
// for "icon-gold" as a picture, or writes the code point in a text and the
// text font falls back to this one. Rasterises one icon into a white
// picture whose alpha is the glyph. Without the font the icons are missing
// (reported by whoever asks). Depends on stb_truetype and PixelImage only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/ui/PixelImage.h"

namespace render {

struct IconName {
  std::string_view name;
  uint32_t codepoint;
};

class IconFont {
 public:
  // Every named icon, in a fixed order.
  static const std::vector<IconName>& names();
  // 0 when no icon has that name.
  static uint32_t codepoint(std::string_view name);
  // Code points the icon font serves inside texts.
  static bool isIcon(uint32_t codepoint) { return codepoint >= 0xF000 && codepoint <= 0xF2FF; }
  // The font file's bytes, read once; empty when the font is not installed.
  static const std::vector<unsigned char>& fontData();
  // The glyph white on clear, centred in a square of `size` pixels with a
  // small margin; false when the font or the glyph is missing.
  static bool draw(uint32_t codepoint, int size, PixelImage& out);
};

}  // namespace render
