/*
 * Registers fifteen operations that all end in startMission. It leaves the mission number in the
 * profile and the destination in the session state, then asks for the hand-over scene, so the
 * scenes that follow get their input from those two places.
 */
#include "selection/TemporaryLevelScript.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "profile/SceneNames.h"
#include "profile/SessionState.h"

namespace game {

SNIPER_DEFINE_TYPE(TemporaryLevelScript, "TemporaryLevelScript", [](auto& t) {
  t.operation("Level1", &TemporaryLevelScript::Level1);
  t.operation("Level2", &TemporaryLevelScript::Level2);
  t.operation("Level3", &TemporaryLevelScript::Level3);
  t.operation("Level4", &TemporaryLevelScript::Level4);
  t.operation("Level5", &TemporaryLevelScript::Level5);
  t.operation("Level6", &TemporaryLevelScript::Level6);
  t.operation("Level7", &TemporaryLevelScript::Level7);
  t.operation("Level8", &TemporaryLevelScript::Level8);
  t.operation("Level9", &TemporaryLevelScript::Level9);
  t.operation("Level10", &TemporaryLevelScript::Level10);
  t.operation("Level11", &TemporaryLevelScript::Level11);
  t.operation("Level12", &TemporaryLevelScript::Level12);
  t.operation("Level13", &TemporaryLevelScript::Level13);
  t.operation("Level14", &TemporaryLevelScript::Level14);
  t.operation("Level15", &TemporaryLevelScript::Level15);
})

void TemporaryLevelScript::startMission(int n) {
  // Both values are written before loadScene, so they are in place whatever moment the scene
  // changes. Level7, for example, stores 7.
  engine().services().profile->setInt("currentmission", n);
  // leveltoload holds a scene index, looked up here from the name.
  SessionState::leveltoload = SceneNames::indexOf(engine(), SceneNames::kMission);
  engine().loadScene(SceneNames::kGateway);
}

}  // namespace game
