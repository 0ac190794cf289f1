// The streaks of falling rain round a camera, as triangles for the weather
// pass. The drops hang on a few cylinders round the eye, each a grid of
// columns with drops falling down them at a rain's speed; which drops are
// where follows from the time alone, so a frame at a given time is always
// the same picture. Zoomed in, the cylinders move out with the zoom (in
// steps of two), so through a scope the streaks stay about as many, as
// long and as thin on screen as in the hip view and never hide the targets.
// Streaks face the camera, a pixel or so wide, fading towards their tails.
// CPU only; depends on CameraView and WeatherVertex.
#pragma once

#include "platform/math/Math.h"
#include "render/scene/CameraView.h"
#include "render/scene/WeatherVertex.h"

namespace render {

class RainField {
 public:
  static constexpr int kLayers = 4;
  static constexpr float kFallSpeed = 8.5f;  // metres a second

  // The streaks of rain as heavy as `rain` (0 dry .. 1 a downpour) that
  // `view` sees at `time` seconds through a viewport `viewportHeight`
  // pixels high, in colour `tint`, appended to `out`.
  static void build(const CameraView& view, float rain, double time, float viewportHeight,
                    const platform::Vec3& tint, WeatherTriangles& out);
  // The zoom step the drops are laid out for: 1 in the hip view, then 2, 4,
  // 8... the nearest power of two to how much narrower the view is.
  static float zoomStep(const CameraView& view);
};

}  // namespace render
