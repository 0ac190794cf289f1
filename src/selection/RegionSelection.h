// The chapter mission board.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class RegionSelection : public platform::Component {
  SNIPER_COMPONENT(RegionSelection)
 public:
  // Mission highlighted on the chapter board (1..30).
  static int selectedMission;
};

}  // namespace game
