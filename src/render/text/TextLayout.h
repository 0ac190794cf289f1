// Lays out coloured text runs inside a box: UTF-8 decoding, kerning, word
// wrap at spaces (a word wider than the box is broken between letters),
// explicit line breaks, and the 3x3 alignment of platform::Text.
// Text may shrink to fit its box (TextBox::shrinkTo); what still does not
// fit vertically runs on past the box, so nothing the player should read is
// cut off. Output is in pixels from the box's upper
// left corner, y down. CPU only; depends on Font and RichText's TextRun.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/RichText.h"
#include "render/text/Font.h"

namespace render {

struct GlyphQuad {
  platform::Vec2 min, max;  // pixels from the box's upper left, y down
  platform::Vec2 uvMin, uvMax;
  platform::Vec4 color;
};

struct TextBox {
  float width = 0;   // pixels
  float height = 0;  // pixels
  int column = 1;    // 0 left, 1 centre, 2 right
  int row = 1;       // 0 top, 1 middle, 2 bottom
  bool wrap = true;
  // The smallest share of the asked size the text may shrink to so that it
  // fits the box without breaking a word (1: never shrinks).
  float shrinkTo = 1.0f;
};

struct LaidOutText {
  const BakedFont* font = nullptr;  // the atlas the quads' UVs refer to
  std::vector<GlyphQuad> quads;
  std::vector<std::string> lines;  // each line's characters, for tests and measuring
  platform::Vec2 size{0, 0};       // the extent of the text block, pixels
  int pixelSize = 0;               // the size laid out at, after any shrinking
  bool fits = true;                // inside the box, no word broken
};

class TextLayout {
 public:
  static LaidOutText layout(Font& font, const std::vector<platform::TextRun>& runs, int pixelSize, const TextBox& box);
  // UTF-8 to code points; a broken sequence becomes U+FFFD.
  static std::vector<uint32_t> decodeUtf8(std::string_view text);
};

}  // namespace render
