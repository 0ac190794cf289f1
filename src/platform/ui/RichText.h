// The inline colour mark-up of on-screen texts: "<color=orange>5</color>" or
// "<color=#ff8800>". Splits a text into runs of one colour each, so the
// renderer can draw them and tests can read what the player sees.
// Mark-up that does not parse (a misspelt tag, an unknown colour, a closing
// tag with nothing open) is shown as written, as the game's texts expect;
// a tag left open colours the rest of the text. Depends on Math only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

struct TextRun {
  std::string text;
  Vec4 color;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  static std::vector<TextRun> parse(std::string_view text, const Vec4& baseColor);
  // The characters the player sees, without the mark-up that took effect.
  static std::string plain(std::string_view text);
  // A colour name ("orange", "red", ...) or "#rrggbb" / "#rrggbbaa".
  static bool parseColor(std::string_view desc, Vec4& out);
};

}  // namespace platform
