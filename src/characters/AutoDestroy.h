// An effect that removes itself 1.25 s of scaled time after its first frame.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class AutoDestroy : public platform::Component {
  SNIPER_COMPONENT(AutoDestroy)
 public:
  // Asked again every frame; the first request sets the moment.
  void update() override { object().destroyAfter(1.25f); }
};

}  // namespace game
