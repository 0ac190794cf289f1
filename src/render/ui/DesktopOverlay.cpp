/*
 * Builds two self-contained UiLayers, a focus ring and a key help panel, by appending frames,
 * fills and text to a draw list. Nothing is kept between calls, so the caller asks again whenever
 * the button or the screen size changes. Vertical positions grow upwards here: the help text
 * starts at the panel's max.y and works down by subtracting.
 */
#include "render/ui/DesktopOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"
#include "render/text/TextLayout.h"
#include "render/ui/OverlayShapes.h"

namespace render {

using platform::Rect;
using platform::Vec2;
using platform::Vec4;

using overlay::fill;
using overlay::frame;

namespace {

const Vec4 kFocus{0.96f, 0.98f, 1.0f, 1.0f};
const Vec4 kFocusEdge{0.02f, 0.03f, 0.05f, 0.85f};
const Vec4 kPanel{0.05f, 0.06f, 0.08f, 0.88f};
const Vec4 kPanelEdge{1.0f, 0.78f, 0.25f, 0.9f};
const Vec4 kKeys{1.0f, 0.84f, 0.45f, 1.0f};
const Vec4 kWords{0.92f, 0.93f, 0.95f, 1.0f};


}  // namespace

// The help panel's height follows from the number of entries, so a new line here needs no change
// to the layout.
const std::vector<std::pair<std::string, std::string>>& DesktopOverlay::helpLines() {
  static const std::vector<std::pair<std::string, std::string>> lines = {
      {"Mouse drag, either stick", "aim"},
      {"Mouse wheel, LB / RB", "zoom in / out"},
      {"Right button held", "scope up, the mouse aims"},
      {"A key, trigger", "fire"},
      {"Click, controller A", "press a button"},
      {"D-pad", "move between buttons"},
      {"Escape, Start", "pause"},
      {"Escape, controller B", "back"},
      {"F11, Alt+Enter", "fullscreen"},
      {"F1", "show or hide these keys"},
  };
  return lines;
}

UiLayer DesktopOverlay::focusRing(const Rect& rect, Vec2 canvasSize) {
  UiLayer layer;
  layer.canvasSize = canvasSize;
  // Thick enough to see on any screen, thin enough not to hide the label.
  const float width = std::max(2.0f, std::min(canvasSize.x, canvasSize.y) / 180.0f);
  // White with a dark edge, so it shows on bright buttons and dark panels alike.
  const Rect ring{rect.min - Vec2(width), rect.max + Vec2(width)};
  // On a 1920 x 1080 canvas the width is 1080 / 180 = 6: the bright frame's rectangle lies 6 units
  // outside the button, the dark one's 12 units outside with a thickness of 3.6.
  frame(layer.list, ring, width, kFocus);
  frame(layer.list, {ring.min - Vec2(width), ring.max + Vec2(width)}, width * 0.6f, kFocusEdge);
  return layer;
}

UiLayer DesktopOverlay::help(Font& font, Vec2 screen) {
  UiLayer layer;
  layer.canvasSize = screen;
  // Text follows the screen height: 1080 / 32 rounds to 34 pixels. The clamp keeps it readable on
  // small windows and stops it growing past 40 on tall ones.
  const int pixels = std::clamp(int(std::lround(screen.y / 32.0f)), 12, 40);
  const float line = float(pixels) * 1.6f;
  const float keysWidth = float(pixels) * 14.0f, wordsWidth = float(pixels) * 12.0f;
  const float pad = float(pixels) * 1.2f;
  // The extra row is for the title.
  const Vec2 size{keysWidth + wordsWidth + 2 * pad, line * float(helpLines().size() + 1) + 2 * pad};
  // When the panel is larger than the screen the centred corner would go negative; it is held at
  // 0, so the overflow falls on the right and the top.
  const Vec2 min = glm::max((screen - size) * 0.5f, Vec2(0));
  const Rect panel{min, min + size};
  fill(layer.list, panel, kPanel);
  frame(layer.list, panel, std::max(2.0f, float(pixels) / 8.0f), kPanelEdge);
  Vec2 at{panel.min.x + pad, panel.max.y - pad};
  // The title moves the pen down by what the text call returns, while the rows below step by the
  // fixed line height.
  at.y -= overlay::text(layer.list, font, "Keys and controller", kKeys, at, keysWidth + wordsWidth, pixels + 2, 1.6f);
  for (const auto& [keys, words] : helpLines()) {
    overlay::text(layer.list, font, keys, kKeys, at, keysWidth, pixels, 1.6f);
    overlay::text(layer.list, font, words, kWords, {at.x + keysWidth, at.y}, wordsWidth, pixels, 1.6f);
    at.y -= line;
  }
  return layer;
}

}  // namespace render
