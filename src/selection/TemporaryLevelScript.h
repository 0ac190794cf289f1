// A bare level picker: fifteen buttons, each starting one of the first
// fifteen chapter missions at once, through the hand-over scene. No lock,
// no energy, no briefing, no loading overlay.
// Depends on the engine core, the profile store and the shared session state.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class TemporaryLevelScript : public platform::Component {
  SNIPER_COMPONENT(TemporaryLevelScript)
 public:

  void Level1() { startMission(1); }
  void Level2() { startMission(2); }
  void Level3() { startMission(3); }
  void Level4() { startMission(4); }
  void Level5() { startMission(5); }
  void Level6() { startMission(6); }
  void Level7() { startMission(7); }
  void Level8() { startMission(8); }
  void Level9() { startMission(9); }
  void Level10() { startMission(10); }
  void Level11() { startMission(11); }
  void Level12() { startMission(12); }
  void Level13() { startMission(13); }
  void Level14() { startMission(14); }
  void Level15() { startMission(15); }

 private:
  void startMission(int n);
};

}  // namespace game
