// A decorative rifle model of the armory that spins slowly about its own
// z axis, every physics step. Depends on the engine core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class rotatinGuns : public platform::Component {
  SNIPER_COMPONENT(rotatinGuns)
 public:
  static constexpr float kStepDegrees = 0.5f;
  void fixedUpdate() override;
};

}  // namespace game
