// On a ragdoll's blood pool: from when it is shown, the pool spreads from a
// small patch to its full size over a few seconds of game time, flat on the
// ground (its thickness is too small to matter). Depends on the engine core
// only.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class BloodPool : public platform::Component {
  SNIPER_COMPONENT(BloodPool)
 public:
  float spreadTime = 3.0f;  // seconds of game time to full size
  float startSize = 0.15f;  // share of the full size when it appears

  // The share of the full size `age` seconds after it appeared.
  float sizeAt(float age) const;

  void onEnable() override;
  void update() override;

 private:
  float age_ = 0.0f;
  platform::Vec3 full_{1.0f};
  bool measured_ = false;
};

}  // namespace game
