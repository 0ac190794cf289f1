#include "render/SceneDrawList.h"

namespace render {

void SceneDrawList::clear() {
  opaque.clear();
  transparent.clear();
  points.clear();
  sun = SunLight{};
}

}  // namespace render
