// Where an installed game keeps the fonts it brought along:
// <executable's folder>/../share/sniper/fonts. Font and IconFont look
// there before the system's font folders, so a game installed where those
// fonts are missing still draws its text and icons.
// Depends on the standard library only.
#pragma once

#include <string>

namespace render {

class BundledFonts {
 public:
  // The path of `file` in that folder (whether or not it is there); empty
  // when the executable cannot be found.
  static std::string path(const std::string& file);
};

}  // namespace render
