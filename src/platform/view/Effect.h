// A short visual effect the renderer draws by kind at its object: "muzzle"
// (a flash along forward), "blood" (a spray), "impact" (dust and sparks),
// "explosion", "smoke", "trail" (a streak behind a moving object). It
// plays over `lifetime` seconds of game time from when it came to life;
// age() tells the renderer how far along it is. An Effect never removes
// itself: whoever spawned it destroys it. Depends on the scene core only.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Effect : public Component {
  SNIPER_COMPONENT(Effect)
 public:
  std::string kind;
  Vec4 color{1, 1, 1, 1};
  float size = 1;
  float lifetime = 1;

  // Seconds of scaled game time since the effect was switched on.
  float age() const;
  // age() over lifetime, 0..1 (1 once over).
  float progress() const;

  void onEnable() override;

 private:
  double bornAt_ = 0.0;
};

}  // namespace platform
