#include "render/scene/SceneDrawList.h"

namespace render {

void SceneDrawList::clear() {
  opaque.clear();
  transparent.clear();
  figureParts.clear();
  figures.clear();
  points.clear();
  // The light and weather go back to their defaults; the lists keep their room.
  const SceneDrawList defaults;
  sun = defaults.sun;
  ambientSky = defaults.ambientSky;
  ambientGround = defaults.ambientGround;
  fogColor = defaults.fogColor;
  fogDensity = defaults.fogDensity;
  sky = defaults.sky;
  skyZenith = defaults.skyZenith;
  windowGlow = defaults.windowGlow;
  rain = defaults.rain;
  lampLight = defaults.lampLight;
}

}  // namespace render
