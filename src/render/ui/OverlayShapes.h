// Flat shapes and one-line text for the panels the window draws over the
// game itself (focus ring, key help, house advert): no scene, no widgets,
// straight into a UiDrawList. Depends only on the UI draw list and the text layout.
#pragma once

#include <string>

#include "platform/ui/Rect.h"
#include "render/ui/UiDrawList.h"

namespace render {

class Font;

namespace overlay {

// A solid rectangle.
void fill(UiDrawList& list, const platform::Rect& r, const platform::Vec4& color);
// Four bars round `inner`, `width` thick.
void frame(UiDrawList& list, const platform::Rect& inner, float width, const platform::Vec4& color);
// One line of text from the upper left corner `at` (y up) in a box `width`
// wide and `lineHeight` times `pixels` high; returns that height.
float text(UiDrawList& list, Font& font, const std::string& s, const platform::Vec4& color, platform::Vec2 at,
           float width, int pixels, float lineHeight);

}  // namespace overlay
}  // namespace render
