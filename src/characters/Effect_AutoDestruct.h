// An effect that removes itself 0.75 s of scaled time after its first physics step.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Effect_AutoDestruct : public platform::Component {
  SNIPER_COMPONENT(Effect_AutoDestruct)
 public:
  void fixedUpdate() override { object().destroyAfter(0.75f); }
};

}  // namespace game
