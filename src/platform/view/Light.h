// A light of the 3D scene. Directional (kind 0) shines along its object's
// forward over the whole scene; point (kind 1) shines from its object's
// position out to `range` metres, fading with distance. Depends on the
// scene core only.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Light : public Component {
  SNIPER_COMPONENT(Light)
 public:
  enum Kind { kDirectional = 0, kPoint = 1 };

  int kind = kDirectional;
  Vec4 color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  bool shadows = true;
};

}  // namespace platform
