// What the drawn solids of a scene hide: a snapshot of the active, opaque
// Shapes (boxes, balls, upright rounds, planes) on the layers a camera draws,
// people and their ragdolls left out, asked whether a straight line between
// two points passes through one of them. Many props and district walls have
// no collider, so a camera placed by physics rays alone can still end up
// inside a wall or behind a stall; this sees what the picture will show.
// A solid that holds either end of the line does not count: whatever
// stands round the framed point cannot be helped.
// Depends on the engine core and the view components only.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {
class Scene;
}

namespace game {

class ShapeSightLine {
 public:
  explicit ShapeSightLine(const platform::Scene& scene, int layerMask = -1);

  // The share (0..1) of the way from `from` to `to` at which the first solid
  // starts; 1 when nothing is in between.
  float clearShare(const platform::Vec3& from, const platform::Vec3& to) const;
  bool blocked(const platform::Vec3& from, const platform::Vec3& to) const { return clearShare(from, to) < 1.0f; }
  // Whether a point is inside any of the solids.
  bool inside(const platform::Vec3& point) const;
  size_t solids() const { return solids_.size(); }

 private:
  enum class Form { Box, Ball, Round };
  struct Solid {
    platform::Mat4 toUnit{1.0f};  // world to the unit shape's own space
    platform::Vec3 centre{0.0f};
    float radius = 0.0f;  // of a ball round it all
    Form form = Form::Box;
  };
  // Where a line (in the unit space, t from 0 to 1) enters and leaves the solid.
  static bool span(const Solid& s, const platform::Vec3& a, const platform::Vec3& b, float& enter, float& leave);
  static bool holds(const Solid& s, const platform::Vec3& unitPoint);

  std::vector<Solid> solids_;
};

}  // namespace game
