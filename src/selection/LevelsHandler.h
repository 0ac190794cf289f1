// The region level board. So far only its class-level field, the level shown;
// the board itself is filled in later.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class LevelsHandler : public platform::Component {
  SNIPER_COMPONENT(LevelsHandler)
 public:
  // Level shown on the region board.
  static int levelNumber;
};

}  // namespace game
