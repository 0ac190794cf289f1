// The game's icon, a rifle scope's view over a dusk sky on a dark tile,
// painted from shapes at any size: the package's icon files (written by
// packaging/SniperIcon.cpp at build time) and the window's icon are this
// one picture, never drawn by hand or taken from elsewhere.
// Depends on PixelImage only.
#pragma once

#include <string>

#include "render/ui/PixelImage.h"

namespace render {

class GameIcon {
 public:
  static constexpr int kSmallest = 16;
  static constexpr int kLargest = 1024;
  // A square picture of size x size pixels (kSmallest to kLargest), straight
  // alpha. A maskable icon paints the tile to the edges and the scope within
  // the middle 80 %, for launchers that cut icons to their own shape.
  static PixelImage paint(int size, bool maskable = false);
  // The same picture as scalable vector graphics, from the same shapes and
  // colours, for the icon theme's "scalable" size.
  static std::string svg();
};

}  // namespace render
