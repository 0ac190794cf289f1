// Marks its object as part of the ground the navigation mesh is built from:
// a box of `size` at `center` in the object's space (scaled and turned with
// it), walkable on its up-facing parts, or with walkable false an obstacle
// only. A zero size takes the object's Shape view instead ("plane" gives a
// flat x-by-z rectangle, every other kind its bounding box); with neither the
// box is 1 x 1 x 1. Read once, when a NavSurface builds.
// Depends on the scene core and the Shape view; knows no game class.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class NavGeometry;

class NavWalkable : public Component {
  SNIPER_COMPONENT(NavWalkable)
 public:
  Vec3 center{0.0f};
  Vec3 size{0.0f};
  bool walkable = true;

  void addTo(NavGeometry& geometry) const;
};

}  // namespace platform
