// The scope overlay pictures, "scope" and "scope0".."scope7": black round a
// round window with a lens edge, a faint vignette inside it and one of eight
// reticles, one per scope look:
//   0 duplex (thick outer posts, fine centre cross)
//   1 mil-dot (dots a tenth of the radius apart)
//   2 lit centre dot in a fine cross with a gap
//   3 range marks below the centre for holdover
//   4 three posts, the bottom one pointed, a fine line above
//   5 a fine ring round a lit centre dot
//   6 mil hash marks with a lit centre bar
//   7 a lit chevron over range marks
// The picture is square and meant to be drawn round (preserveAspect) with
// its black edge reaching out to the screen's (Image::extendEdges). Its ring
// stays one solid colour, so SpriteLibrary::opaqueBeyond and shownParts
// still find the window and draw the ring as flat colour; the vignette is a
// narrow band, so little of the window is blended.
// CPU only; depends on PixelImage.
#pragma once

#include <string_view>

#include "render/ui/PixelImage.h"

namespace render {

class ScopePicture {
 public:
  // The radius of the clear window as a share of the picture's half size.
  static constexpr float kWindow = 0.94f;
  static constexpr int kSize = 512;
  // The vignette: black over the view from kVignetteStart of the window's
  // radius, its alpha growing as the square of the way out to kVignetteDepth
  // at the window's edge.
  static constexpr float kVignetteStart = 0.86f;
  static constexpr float kVignetteDepth = 0.5f;
  // Its alpha at distance d from the centre (a share of the half size).
  static float vignette(float d);

  // Whether `name` is a scope picture, and which look: -1 when it is not.
  static int lookOf(std::string_view name);
  static PixelImage draw(int look);
};

}  // namespace render
