// The pictures of the mission display's feedback, painted at first use:
//   "bloodedge"    a red vignette round the screen's edges, clear in the middle
//   "hitmarker"    four short white strokes round the point of aim
//   "headmarker"   the same, longer and red, round a small ring
//   "damagearrow"  a red wedge pointing up, turned towards a shooter
// White where a picture is to be tinted. CPU only; depends on PixelImage.
#pragma once

#include <string_view>

#include "render/ui/PixelImage.h"

namespace render {

class HudPictures {
 public:
  // False when no picture of that name is painted here.
  static bool paint(std::string_view name, PixelImage& out);
};

}  // namespace render
