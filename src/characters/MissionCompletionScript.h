// The win rule of the chapter missions: holds the characters that must die
// in each of the thirty missions and, every frame, raises the win signal
// (and ends the enemies' damage) once the current mission's targets are all
// dead. It only ever signals success; failure is raised by the characters
// and the mission scripts. Depends on the characters and the class-level
// mission flags; never on the renderer or the app.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class CharacterGenericHandler;

class MissionCompletionScript : public platform::Component {
  SNIPER_COMPONENT(MissionCompletionScript)
 public:
  using CharacterRef = CharacterGenericHandler* MissionCompletionScript::*;

  CharacterGenericHandler* mission1Char = nullptr;
  CharacterGenericHandler* mission2Char = nullptr;
  CharacterGenericHandler* mission3Char1 = nullptr;
  CharacterGenericHandler* mission3Char2 = nullptr;
  CharacterGenericHandler* mission3Char3 = nullptr;
  CharacterGenericHandler* mission4Char = nullptr;
  CharacterGenericHandler* mission5Char = nullptr;
  CharacterGenericHandler* mission6Char1 = nullptr;
  CharacterGenericHandler* mission6Char2 = nullptr;
  CharacterGenericHandler* mission6Char3 = nullptr;
  CharacterGenericHandler* mission7Char1 = nullptr;
  CharacterGenericHandler* mission7Char2 = nullptr;
  CharacterGenericHandler* mission8Char1 = nullptr;
  CharacterGenericHandler* mission8Char2 = nullptr;
  CharacterGenericHandler* mission8Char3 = nullptr;
  CharacterGenericHandler* mission9Char = nullptr;
  CharacterGenericHandler* mission10Char1 = nullptr;
  CharacterGenericHandler* mission10Char2 = nullptr;
  CharacterGenericHandler* mission10Char3 = nullptr;
  CharacterGenericHandler* mission11Char = nullptr;
  CharacterGenericHandler* mission12Char1 = nullptr;
  CharacterGenericHandler* mission12Char2 = nullptr;
  CharacterGenericHandler* mission13Char1 = nullptr;
  CharacterGenericHandler* mission13Char2 = nullptr;
  CharacterGenericHandler* mission13Char3 = nullptr;
  CharacterGenericHandler* mission14Char1 = nullptr;
  CharacterGenericHandler* mission14Char2 = nullptr;
  CharacterGenericHandler* mission15Char1 = nullptr;
  CharacterGenericHandler* mission15Char2 = nullptr;
  CharacterGenericHandler* mission16Char = nullptr;
  CharacterGenericHandler* mission17Char = nullptr;
  CharacterGenericHandler* mission18Char1 = nullptr;
  CharacterGenericHandler* mission18Char2 = nullptr;
  CharacterGenericHandler* mission19Char1 = nullptr;
  CharacterGenericHandler* mission19Char2 = nullptr;
  CharacterGenericHandler* mission20Char = nullptr;
  CharacterGenericHandler* mission21Char1 = nullptr;
  CharacterGenericHandler* mission21Char2 = nullptr;
  CharacterGenericHandler* mission22Char1 = nullptr;
  CharacterGenericHandler* mission22Char2 = nullptr;
  CharacterGenericHandler* mission23Char1 = nullptr;
  CharacterGenericHandler* mission23Char2 = nullptr;
  CharacterGenericHandler* mission23Char3 = nullptr;
  CharacterGenericHandler* mission24Char = nullptr;
  CharacterGenericHandler* mission25Char1 = nullptr;
  CharacterGenericHandler* mission25Char2 = nullptr;
  CharacterGenericHandler* mission26Char1 = nullptr;
  CharacterGenericHandler* mission26Char2 = nullptr;
  CharacterGenericHandler* mission27Char1 = nullptr;
  CharacterGenericHandler* mission27Char2 = nullptr;
  CharacterGenericHandler* mission28Char1 = nullptr;
  CharacterGenericHandler* mission28Char2 = nullptr;
  CharacterGenericHandler* mission28Char3 = nullptr;
  CharacterGenericHandler* mission29Char1 = nullptr;
  CharacterGenericHandler* mission29Char2 = nullptr;
  CharacterGenericHandler* mission29Char3 = nullptr;
  CharacterGenericHandler* mission30Char1 = nullptr;
  CharacterGenericHandler* mission30Char2 = nullptr;
  CharacterGenericHandler* mission30Char3 = nullptr;
  CharacterGenericHandler* mission30Char4 = nullptr;
  CharacterGenericHandler* mission30Char5 = nullptr;

  void update() override;

  // The rule of one mission as it stands now; false outside 1..30.
  bool missionComplete(int mission) const;

 private:
  bool allDead(std::initializer_list<CharacterRef> refs) const;
  int currentMission() const;
};

}  // namespace game
