// Where the sun's shadow map lies for one camera: an orthographic box seen
// from the sun round the part of the camera's view that can show a shadow
// (between the lowest and the highest part in view, no further than
// kReach), so the map's texels go to what is on screen. Through the
// scope's narrow view that is a few tens of metres, where a box round
// every caster spread the same texels over the whole district. The box
// reaches back towards the sun over every caster that can throw a shadow
// into it. Its side is that of the sphere round that part of the view, in
// steps of a fifth, and it moves in whole texels, so the edges of shadows
// stand still while the view pans; its near and far sides move in steps,
// so a small turn leaves the whole box unchanged. CPU only; depends on Math.
#pragma once

#include "platform/math/Math.h"

namespace render {

struct ShadowBox {
  platform::Mat4 lightSpace{1.0f};  // world to the light's clip space
  float texel = 0;       // metres a texel of the map spans
  float depthRange = 0;  // metres from the box's near side to its far side
  bool empty = true;     // nothing in view can be shadowed
};

class ShadowFit {
 public:
  // Shadows further than this from the eye are not drawn.
  static constexpr float kReach = 200.0f;
  // The smallest box side, in metres.
  static constexpr float kMinSide = 4.0f;
  // The box's near and far sides lie on whole multiples of this, in metres.
  static constexpr float kDepthStep = 2.0f;

  // `inverseViewProjection` and `eye` of the camera; the sun shining along
  // `sunDirection`; the box round every caster; the heights of the lowest
  // and the highest point of the parts in view.
  static ShadowBox fit(const platform::Mat4& inverseViewProjection, const platform::Vec3& eye,
                       const platform::Vec3& sunDirection, const platform::Vec3& castersLo,
                       const platform::Vec3& castersHi, float seenLowest, float seenHighest, int mapSize);
  // The box side, at least `side`, on the steps the fit uses.
  static float steppedSide(float side);
};

}  // namespace render
