// What the window itself draws over the game, never part of a scene: the
// game controller's focus ring around a button, and the F1 help listing
// the keys and the controller's buttons. Both come out as UiLayers for
// UiRenderer, so tests can read what would be drawn without a GPU.
// Depends on UiDrawList, TextLayout and Font.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Rect.h"
#include "render/text/Font.h"
#include "render/ui/UiPainter.h"

namespace render {

class DesktopOverlay {
 public:
  // What each line of the help shows: the keys, then what they do.
  static const std::vector<std::pair<std::string, std::string>>& helpLines();

  // A bright ring just outside `rect`, on a canvas of canvasSize units.
  static UiLayer focusRing(const platform::Rect& rect, platform::Vec2 canvasSize);
  // A dark panel in the middle of a screen of `screen` pixels listing the keys.
  static UiLayer help(Font& font, platform::Vec2 screen);
};

}  // namespace render
