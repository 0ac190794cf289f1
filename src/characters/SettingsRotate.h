// Turns its object by one degree about its own z axis every physics step.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class SettingsRotate : public platform::Component {
  SNIPER_COMPONENT(SettingsRotate)
 public:
  void fixedUpdate() override;
};

}  // namespace game
