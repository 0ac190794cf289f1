// The main menu of scene 0. For now it carries the class-level fields that
// other screens use to hand requests to the menu side (which scene the
// loading screen loads next, the chosen quality and aiming sensitivity, the
// last internet check). Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class MainMenu : public platform::Component {
  SNIPER_COMPONENT(MainMenu)
 public:
  // Scene index the loading screen loads next.
  static int leveltoload;
  // Graphics quality chosen: 1 low, 2 medium, 3 high.
  static int qualityLevel;
  // Aiming sensitivity; the menus step it by 0.5.
  static float sensitivity;
  // The last internet check succeeded.
  static bool connectionStatus;
};

}  // namespace game
