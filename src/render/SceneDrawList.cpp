/*
 * Empties the lists and resets the sun for refilling.
 */
#include "render/SceneDrawList.h"

namespace render {

void SceneDrawList::clear() {
  opaque.clear();
  transparent.clear();
  figureParts.clear();
  figures.clear();
  points.clear();
  sun = SunLight{};
}

}  // namespace render
