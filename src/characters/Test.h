// A camera look by touch for test set-ups: the "cam" pad turns the object.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Test : public platform::Component {
  SNIPER_COMPONENT(Test)
 public:
  void update() override;
};

}  // namespace game
