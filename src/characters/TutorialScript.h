// The tutorial of the first mission. For now it carries only its class-level
// progress signal. Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class TutorialScript : public platform::Component {
  SNIPER_COMPONENT(TutorialScript)
 public:
  // Tutorial progress: 3 while a body or head is under the crosshair, 1
  // after the zoom step.
  static int aimed;
};

}  // namespace game
