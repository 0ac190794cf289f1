// One tile of the chapter mission board (the BoardTile template): the
// mission's number and title, written by the board from the mission table
// when it wakes, so the titles live in that table alone. Depends on the
// engine core and the UI text only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Text;
}

namespace game {

class MissionTile : public platform::Component {
  SNIPER_COMPONENT(MissionTile)
 public:
  platform::Text* number = nullptr;
  platform::Text* title = nullptr;

  void show(int mission, const char* missionTitle);
};

}  // namespace game
