// An axis-aligned rectangle of the 2D layer, in canvas units with the
// origin at the lower left corner and y going up.
#pragma once

#include "platform/math/Math.h"

namespace platform {

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Edges included, so a point on the border of two buttons hits one of them.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
