#include "render/ui/DesktopOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"
#include "render/text/TextLayout.h"

namespace render {

using platform::Rect;
using platform::Vec2;
using platform::Vec4;

namespace {

const Vec4 kFocus{0.96f, 0.98f, 1.0f, 1.0f};
const Vec4 kFocusEdge{0.02f, 0.03f, 0.05f, 0.85f};
const Vec4 kPanel{0.05f, 0.06f, 0.08f, 0.88f};
const Vec4 kPanelEdge{1.0f, 0.78f, 0.25f, 0.9f};
const Vec4 kKeys{1.0f, 0.84f, 0.45f, 1.0f};
const Vec4 kWords{0.92f, 0.93f, 0.95f, 1.0f};

void fill(UiDrawList& list, const Rect& r, const Vec4& color) {
  const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.addQuad(corners, uvs, color, UiTexture{});
}

// Four bars round `inner`, `width` thick.
void frame(UiDrawList& list, const Rect& inner, float width, const Vec4& color) {
  const Rect outer{inner.min - Vec2(width), inner.max + Vec2(width)};
  fill(list, {outer.min, {outer.max.x, inner.min.y}}, color);
  fill(list, {{outer.min.x, inner.max.y}, outer.max}, color);
  fill(list, {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, color);
  fill(list, {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}, color);
}

// Text laid out from the upper left corner `at` (y up), in a box `width` wide.
float text(UiDrawList& list, Font& font, const std::string& s, const Vec4& color, Vec2 at, float width, int pixels) {
  TextBox box;
  box.width = width;
  box.height = float(pixels) * 1.6f;
  box.column = 0;
  box.row = 0;
  box.wrap = false;
  const LaidOutText laid = TextLayout::layout(font, platform::RichText::parse(s, color), pixels, box);
  const UiTexture texture{UiTexture::kFont, {}, laid.font};
  for (const GlyphQuad& q : laid.quads) {
    const Vec2 corners[4] = {{at.x + q.min.x, at.y - q.max.y}, {at.x + q.max.x, at.y - q.max.y},
                             {at.x + q.max.x, at.y - q.min.y}, {at.x + q.min.x, at.y - q.min.y}};
    const Vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    list.addQuad(corners, uvs, q.color, texture);
  }
  return box.height;
}

}  // namespace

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
  frame(layer.list, ring, width, kFocus);
  frame(layer.list, {ring.min - Vec2(width), ring.max + Vec2(width)}, width * 0.6f, kFocusEdge);
  return layer;
}

UiLayer DesktopOverlay::help(Font& font, Vec2 screen) {
  UiLayer layer;
  layer.canvasSize = screen;
  const int pixels = std::clamp(int(std::lround(screen.y / 32.0f)), 12, 40);
  const float line = float(pixels) * 1.6f;
  const float keysWidth = float(pixels) * 14.0f, wordsWidth = float(pixels) * 12.0f;
  const float pad = float(pixels) * 1.2f;
  const Vec2 size{keysWidth + wordsWidth + 2 * pad, line * float(helpLines().size() + 1) + 2 * pad};
  const Vec2 min = glm::max((screen - size) * 0.5f, Vec2(0));
  const Rect panel{min, min + size};
  fill(layer.list, panel, kPanel);
  frame(layer.list, panel, std::max(2.0f, float(pixels) / 8.0f), kPanelEdge);
  Vec2 at{panel.min.x + pad, panel.max.y - pad};
  at.y -= text(layer.list, font, "Keys and controller", kKeys, at, keysWidth + wordsWidth, pixels + 2);
  for (const auto& [keys, words] : helpLines()) {
    text(layer.list, font, keys, kKeys, at, keysWidth, pixels);
    text(layer.list, font, words, kWords, {at.x + keysWidth, at.y}, wordsWidth, pixels);
    at.y -= line;
  }
  return layer;
}

}  // namespace render
