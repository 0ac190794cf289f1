// Where an element of the 2D layer sits, relative to its parent's rectangle
// (the whole canvas for an element right under the Canvas):
//  - anchorMin/anchorMax pick a region of the parent (0..1 each way);
//  - size is added to that region's size: with both anchors on one point it
//    is simply the element's size, with stretched anchors it is how much
//    bigger (or, negative, smaller) than the region the element is;
//  - position moves the pivot away from its anchor point;
//  - pivot (0..1) is the point of the element that position places.
// Canvas units, origin lower left, y up (see Rect). The object's transform
// scale and rotation are not part of the layout. Under a UiStack the
// element also moves down past its active siblings before it.
// Depends on the scene core, Canvas and UiStack only.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/ui/Rect.h"

namespace platform {

class UiRect : public Component {
  SNIPER_COMPONENT(UiRect)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};

  // This element's rectangle on a canvas of canvasSize units, through the
  // chain of parent UiRects up to the Canvas.
  Rect screenRect(Vec2 canvasSize) const;
  // The same, inside a given parent rectangle.
  Rect rectIn(const Rect& parent) const;

 private:
  Vec2 stackOffset() const;
};

}  // namespace platform
