/*
 * Decides each frame whether the current mission is won. update() reads the mission number from
 * the profile, missionComplete() maps that number to a list of character slots, and allDead()
 * checks the `dead` flag behind each slot. Missions 4 and 11 also depend on the static blast
 * signal owned by Mission4. The result leaves through two MissionState flags, which this code
 * raises but never lowers.
 */
#include "characters/MissionCompletionScript.h"

#include "characters/CharacterGenericHandler.h"
#include "characters/Mission4.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "profile/MissionState.h"

namespace game {

using M = MissionCompletionScript;

// Registering a slot does not make it count towards a win: only the slots listed in a mission's
// case of missionComplete() are checked. A new target therefore needs its member, its line here
// and its place in that case.
SNIPER_DEFINE_TYPE(MissionCompletionScript, "MissionCompletionScript", [](auto& t) {
  t.field("mission1Char", &M::mission1Char);
  t.field("mission2Char", &M::mission2Char);
  t.field("mission3Char1", &M::mission3Char1);
  t.field("mission3Char2", &M::mission3Char2);
  t.field("mission3Char3", &M::mission3Char3);
  t.field("mission4Char", &M::mission4Char);
  t.field("mission5Char", &M::mission5Char);
  t.field("mission6Char1", &M::mission6Char1);
  t.field("mission6Char2", &M::mission6Char2);
  t.field("mission6Char3", &M::mission6Char3);
  t.field("mission7Char1", &M::mission7Char1);
  t.field("mission7Char2", &M::mission7Char2);
  t.field("mission8Char1", &M::mission8Char1);
  t.field("mission8Char2", &M::mission8Char2);
  t.field("mission8Char3", &M::mission8Char3);
  t.field("mission9Char", &M::mission9Char);
  t.field("mission10Char1", &M::mission10Char1);
  t.field("mission10Char2", &M::mission10Char2);
  t.field("mission10Char3", &M::mission10Char3);
  t.field("mission11Char", &M::mission11Char);
  t.field("mission12Char1", &M::mission12Char1);
  t.field("mission12Char2", &M::mission12Char2);
  t.field("mission13Char1", &M::mission13Char1);
  t.field("mission13Char2", &M::mission13Char2);
  t.field("mission13Char3", &M::mission13Char3);
  t.field("mission14Char1", &M::mission14Char1);
  t.field("mission14Char2", &M::mission14Char2);
  t.field("mission15Char1", &M::mission15Char1);
  t.field("mission15Char2", &M::mission15Char2);
  t.field("mission16Char", &M::mission16Char);
  t.field("mission17Char", &M::mission17Char);
  t.field("mission18Char1", &M::mission18Char1);
  t.field("mission18Char2", &M::mission18Char2);
  t.field("mission19Char1", &M::mission19Char1);
  t.field("mission19Char2", &M::mission19Char2);
  t.field("mission20Char", &M::mission20Char);
  t.field("mission21Char1", &M::mission21Char1);
  t.field("mission21Char2", &M::mission21Char2);
  t.field("mission22Char1", &M::mission22Char1);
  t.field("mission22Char2", &M::mission22Char2);
  t.field("mission23Char1", &M::mission23Char1);
  t.field("mission23Char2", &M::mission23Char2);
  t.field("mission23Char3", &M::mission23Char3);
  t.field("mission24Char", &M::mission24Char);
  t.field("mission25Char1", &M::mission25Char1);
  t.field("mission25Char2", &M::mission25Char2);
  t.field("mission26Char1", &M::mission26Char1);
  t.field("mission26Char2", &M::mission26Char2);
  t.field("mission27Char1", &M::mission27Char1);
  t.field("mission27Char2", &M::mission27Char2);
  t.field("mission28Char1", &M::mission28Char1);
  t.field("mission28Char2", &M::mission28Char2);
  t.field("mission28Char3", &M::mission28Char3);
  t.field("mission29Char1", &M::mission29Char1);
  t.field("mission29Char2", &M::mission29Char2);
  t.field("mission29Char3", &M::mission29Char3);
  t.field("mission30Char1", &M::mission30Char1);
  t.field("mission30Char2", &M::mission30Char2);
  t.field("mission30Char3", &M::mission30Char3);
  t.field("mission30Char4", &M::mission30Char4);
  t.field("mission30Char5", &M::mission30Char5);
})

int MissionCompletionScript::currentMission() const {
  auto* profile = engine().services().profile;
  // Without a profile the mission is 0, which matches no case below, so nothing can be won.
  return profile ? profile->getInt("currentmission") : 0;
}

// A reference the scene left empty never counts as dead, so a broken set-up
// cannot win its mission by accident.
bool MissionCompletionScript::allDead(std::initializer_list<CharacterRef> refs) const {
  // An empty list would fall through to true, so every case must name at least one slot.
  for (CharacterRef ref : refs) {
    // The list holds pointers to members, which say which slot to look at; the character itself is
    // read from this instance at the moment of the call.
    const CharacterGenericHandler* c = this->*ref;
    // Only `dead` is consulted, not health or the number of hits still needed. In mission 3, with
    // two targets dead and the third alive, the loop stops at the third and the answer is false.
    if (!c || !c->dead) return false;
  }
  return true;
}

// Works from the number passed in and changes nothing, so it can be asked about a mission other
// than the current one. Each case must name its own mission's slots, since a slot listed under the
// wrong number would tie the win to a character of another mission.
bool MissionCompletionScript::missionComplete(int mission) const {
  switch (mission) {
    case 1: return allDead({&M::mission1Char});
    case 2: return allDead({&M::mission2Char});
    case 3: return allDead({&M::mission3Char1, &M::mission3Char2, &M::mission3Char3});
    // A dead target is not enough here: blowUp() marks its character dead as well, so without the
    // second test the scripted blast would count as a win. With the target dead and `explode`
    // true, the result is false.
    case 4: return allDead({&M::mission4Char}) && !Mission4::explode;
    case 5: return allDead({&M::mission5Char});
    case 6: return allDead({&M::mission6Char1, &M::mission6Char2, &M::mission6Char3});
    case 7: return allDead({&M::mission7Char1, &M::mission7Char2});
    case 8: return allDead({&M::mission8Char1, &M::mission8Char2, &M::mission8Char3});
    case 9: return allDead({&M::mission9Char});
    case 10: return allDead({&M::mission10Char1, &M::mission10Char2, &M::mission10Char3});
    // Same exception as mission 4, because the blast signal is one static shared by both missions.
    case 11: return allDead({&M::mission11Char}) && !Mission4::explode;
    case 12: return allDead({&M::mission12Char1, &M::mission12Char2});
    case 13: return allDead({&M::mission13Char1, &M::mission13Char2, &M::mission13Char3});
    case 14: return allDead({&M::mission14Char1, &M::mission14Char2});
    case 15: return allDead({&M::mission15Char1, &M::mission15Char2});
    case 16: return allDead({&M::mission16Char});
    case 17: return allDead({&M::mission17Char});
    case 18: return allDead({&M::mission18Char1, &M::mission18Char2});
    case 19: return allDead({&M::mission19Char1, &M::mission19Char2});
    case 20: return allDead({&M::mission20Char});
    case 21: return allDead({&M::mission21Char1, &M::mission21Char2});
    case 22: return allDead({&M::mission22Char1, &M::mission22Char2});
    case 23: return allDead({&M::mission23Char1, &M::mission23Char2, &M::mission23Char3});
    case 24: return allDead({&M::mission24Char});
    case 25: return allDead({&M::mission25Char1, &M::mission25Char2});
    case 26: return allDead({&M::mission26Char1, &M::mission26Char2});
    case 27: return allDead({&M::mission27Char1, &M::mission27Char2});
    case 28: return allDead({&M::mission28Char1, &M::mission28Char2, &M::mission28Char3});
    case 29: return allDead({&M::mission29Char1, &M::mission29Char2, &M::mission29Char3});
    case 30:
      // The longest list: with four of the five dead the mission is still open.
      return allDead({&M::mission30Char1, &M::mission30Char2, &M::mission30Char3, &M::mission30Char4,
                      &M::mission30Char5});
    // Takes in 0, negative numbers and anything from 31 up, so an unknown mission is never
    // reported as won.
    default: return false;
  }
}

void MissionCompletionScript::update() {
  // Both the mission number and the flags of its targets are read afresh every frame, with nothing
  // remembered between frames, so the order in which the targets die does not matter.
  if (!missionComplete(currentMission())) return;
  // Written again on every frame on which the rule holds, which is harmless because the value
  // stays the same. Code that clears either flag while the targets still count as dead will see it
  // raised again at the next update.
  MissionState::complete = true;
  MissionState::damageOff = true;
}

}  // namespace game
