/*
 * Turns rectangles and single lines of text into quads appended to the caller's draw list in call
 * order. The border is built from plain fills, while text is parsed and laid out first and then
 * emitted glyph by glyph. Nothing is kept between calls.
 */
#include "render/ui/OverlayShapes.h"

#include "platform/ui/RichText.h"
#include "render/text/Font.h"
#include "render/text/TextLayout.h"

namespace render::overlay {

using platform::Rect;
using platform::Vec2;
using platform::Vec4;

void fill(UiDrawList& list, const Rect& r, const Vec4& color) {
  const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.addQuad(corners, uvs, color, UiTexture{});
}

void frame(UiDrawList& list, const Rect& inner, float width, const Vec4& color) {
  const Rect outer{inner.min - Vec2(width), inner.max + Vec2(width)};
  fill(list, {outer.min, {outer.max.x, inner.min.y}}, color);
  fill(list, {{outer.min.x, inner.max.y}, outer.max}, color);
  // The side bars span only the inner height, since the first two already cover the corners; a
  // translucent colour would otherwise blend twice there.
  fill(list, {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, color);
  fill(list, {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}, color);
}

float text(UiDrawList& list, Font& font, const std::string& s, const Vec4& color, Vec2 at, float width, int pixels,
           float lineHeight) {
  TextBox box;
  box.width = width;
  box.height = float(pixels) * lineHeight;
  box.column = 0;
  box.row = 0;
  box.wrap = false;
  const LaidOutText laid = TextLayout::layout(font, platform::RichText::parse(s, color), pixels, box);
  const UiTexture texture{UiTexture::kFont, {}, laid.font};
  for (const GlyphQuad& q : laid.quads) {
    // Layout y is subtracted from `at.y`, so q.max.y gives the lower edge and must pair with
    // uvMax.y: at.y 100 with q.y 4..20 lands at 80..96.
    const Vec2 corners[4] = {{at.x + q.min.x, at.y - q.max.y}, {at.x + q.max.x, at.y - q.max.y},
                             {at.x + q.max.x, at.y - q.min.y}, {at.x + q.min.x, at.y - q.min.y}};
    const Vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    list.addQuad(corners, uvs, q.color, texture);
  }
  return box.height;
}

}  // namespace render::overlay
