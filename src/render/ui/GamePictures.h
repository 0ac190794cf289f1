// The game's own pictures, painted at first use from shapes: rewards (cash,
// a cash pile, gold, a gold stack, energy, a gift), badges (head shot,
// padlock), a blood splat, each rifle seen from the side, the four region
// backdrops (train yard, ship, destroyed city, abandoned city), the wheel's
// pointer, a soft glow, and the checker that marks a missing picture.
// Shapes are sampled 4x4 per pixel and laid over each other with their
// alpha. CPU only; depends on PixelImage and IconFont.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/ui/PixelImage.h"

namespace render {

class GamePictures {
 public:
  // False when no picture of that name is painted here.
  static bool paint(std::string_view name, PixelImage& out);
  // Every name paint() knows, for tests and the layout check.
  static const std::vector<std::string>& names();
};

}  // namespace render
