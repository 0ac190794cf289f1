// The pictures behind Image sprites, by name. A name is looked up as
// <sprite folder>/<name>.png first, then among the built-in drawings:
//   "circle", "knob"      a filled disc
//   "ring", "spinner"     a ring (the spinner with a gap, for loading overlays)
//   "crosshair"           thin cross with a centre gap
//   "scope", "scope0".."scope7"   a black scope overlay with a round window
//                         and reticle; the digit picks one of eight reticles
//   "button", "panel"     a rectangle with rounded corners
//   "gradient"            white at the top fading to clear at the bottom
// Any other name draws as a flat rectangle in the image's colour (nullptr).
// Names are plain file names (letters, digits, '_', '-', '.', no leading
// dot); anything else is refused, so a scene cannot reach outside the folder.
// CPU only; depends on PixelImage.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "render/PixelImage.h"

namespace render {

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::string spriteFolder = {});

  // The picture for a name, loaded or drawn once and kept; nullptr for a flat rectangle.
  const PixelImage* find(const std::string& name);
  static bool validName(std::string_view name);
  static bool drawBuiltIn(std::string_view name, PixelImage& out);
  // Problems met while loading (a damaged file), one line each, for the log.
  const std::string& problems() const { return problems_; }

 private:
  std::string folder_;
  std::map<std::string, std::unique_ptr<PixelImage>, std::less<>> cache_;
  std::string problems_;
};

}  // namespace render
