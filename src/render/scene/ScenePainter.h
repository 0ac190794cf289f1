// Gathers what one camera sees into a SceneDrawList: every active Shape,
// Figure (its parts, and a marked one's marker) and Effect on a layer the
// camera draws, the first active
// directional Light as the sun (a default sun when the scene has none),
// the point lights nearest the camera, and fog in the camera's clear
// colour, or the hour and weather of the first active Environment. Shapes
// under a StaticGeometry are marked still. See-through parts are sorted far to near. Shape textures name a
// Pattern: "bricks", "asphalt" or "road", "grass", "concrete", "wood",
// "metal", "windows", "tiles" or "roof", "water", "dirt" or "sand",
// "stripes", "checker"; other names are plain. CPU only; depends on the
// view components, FigureBuilder, EffectBuilder and RenderQuality.
#pragma once

#include <string_view>

#include "render/scene/CameraView.h"
#include "render/frame/RenderQuality.h"
#include "render/scene/SceneDrawList.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace render {

class ScenePainter {
 public:
  static void collect(const platform::Scene& scene, const platform::Camera& camera, const CameraView& view,
                      const RenderQuality& quality, SceneDrawList& out);
  static Pattern patternFor(std::string_view name);
  static MeshKind meshFor(std::string_view shapeKind);
};

}  // namespace render
