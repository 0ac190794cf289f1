// The hour and the weather of a 3D scene: the sky's colour at the horizon
// (also the fog's and the cleared background's) and overhead, the fog's
// density, the ambient light from the sky and the ground, and the glow of
// lit windows at night (black by day); the rain falling, the pools of light
// the glowing lamps cast, and how the picture through the scope is lifted
// (a light-gathering gain, or a night-vision look). The renderer uses the
// first active one; without one the camera's clear colour is the sky and
// the fog keeps its default. Depends on the scene core only.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Scene;

class Environment : public Component {
  SNIPER_COMPONENT(Environment)
 public:
  Vec4 horizon{0.62f, 0.7f, 0.78f, 1};
  Vec4 zenith{0.32f, 0.5f, 0.78f, 1};
  float fogDensity = 0.0035f;  // exponential-squared fog per metre
  Vec4 ambientSky{0.42f, 0.46f, 0.52f, 1};
  Vec4 ambientGround{0.25f, 0.23f, 0.2f, 1};
  Vec4 windowGlow{0, 0, 0, 1};
  float rain = 0;          // 0 dry .. 1 a downpour: streaks falling round the camera
  float lampLight = 0;     // how strongly glowing lamps light the ground under them (0: not at all)
  float scopeGain = 1;     // the brightness the scope's picture is lifted by (1: as the eye sees it)
  bool nightVision = false;  // the scope shows a green phosphor picture with grain

  // The first enabled one on an active object; nullptr when none.
  static const Environment* current(const Scene& scene);
};

}  // namespace platform
