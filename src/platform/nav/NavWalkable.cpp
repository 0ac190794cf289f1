/*
 * Turns one object into a box or flat rectangle for the navigation build, choosing its dimensions
 * from its own size, its Shape or a unit default.
 */
#include "platform/nav/NavWalkable.h"

#include "platform/nav/NavGeometry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/view/Shape.h"

namespace platform {

SNIPER_DEFINE_TYPE(NavWalkable, "NavWalkable", [](auto& t) {
  t.field("center", &NavWalkable::center);
  t.field("size", &NavWalkable::size);
  t.field("walkable", &NavWalkable::walkable);
})

void NavWalkable::addTo(NavGeometry& geometry) const {
  const Mat4 toWorld = transform().localToWorld();
  // One non-zero axis is enough to use size: (2, 0, 2) gives a box without height, not the Shape's
  // dimensions.
  if (size != Vec3(0.0f)) {
    geometry.addBox(toWorld, center, size, walkable);
    return;
  }
  const Shape* shape = object().getComponent<Shape>();
  if (!shape) {
    geometry.addBox(toWorld, center, Vec3(1.0f), walkable);
  } else if (shape->kind == "plane") {
    geometry.addQuad(toWorld, center, Vec2(shape->size.x, shape->size.z), walkable);
  } else {
    geometry.addBox(toWorld, center, shape->size, walkable);
  }
}

}  // namespace platform
