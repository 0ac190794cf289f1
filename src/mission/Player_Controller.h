// The rifle controller of the mission scene. For now it carries only the
// class-level signals of a shot: the pending shot request, the alarm and what
// lies under the crosshair. Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class Player_Controller : public platform::Component {
  SNIPER_COMPONENT(Player_Controller)
 public:
  // A shot has been fired and waits for the aiming ray to resolve it.
  static bool shootNow;
  // The alarm: the enemies know of the sniper.
  static bool chaosNow;
  // 0 nothing under the crosshair, 1 a target the bullet camera would
  // follow, 2 the bullet camera's bullet has hit.
  static int detected;
};

}  // namespace game
