// For trying ragdolls: the space key swaps the object for its ragdoll template.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class testingAnimation : public platform::Component {
  SNIPER_COMPONENT(testingAnimation)
 public:
  const platform::Template* refeenceRagdoll = nullptr;
  void update() override;
};

}  // namespace game
