// The mission controller of the mission scene, and a thin one: it switches
// on the set-up of the mission named by "currentmission" (or, in a region's
// level scene, "levelnumber"), owns the class-level mission flags and runs
// its frame as one named table, kFrame, over the parts that do the work:
//   end       MissionEndSequence: countdown, loading panel, end screens,
//             rewards paid and unlocks, analytics, head-shot bonus, the
//             buttons that reload or leave the scene;
//   hud       MissionHudSettings: zoom read-out, fire button, pause,
//             settings (quality, sensitivity, volume), canvas mode;
//   alarm     AlarmReturnFire: combat music, return fire, health;
//   adverts   MissionAdverts: the mission-end advert and the banner.
// The parts' fields and operations are listed in this class's type table,
// so scene files and the console name them as General's (`General.health`).
//
// It decides neither when a mission is won (the completion rules raise
// `complete`) nor when it is lost (characters and scripts raise `fail`);
// running out of health is the one loss it brings about itself. Depends on
// the engine core, its parts, the scripted blast flag of the characters and
// the shared state; never on the renderer or the app.
#pragma once

#include <string>
#include <vector>

#include "mission/AlarmReturnFire.h"
#include "mission/MissionAdverts.h"
#include "mission/MissionEndSequence.h"
#include "mission/MissionHudSettings.h"
#include "mission/MissionRewards.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "profile/MissionState.h"
#include "profile/SessionState.h"

namespace platform {
class ProfileStore;
}

namespace game {

class General : public platform::Component {
  SNIPER_COMPONENT(General)
 public:
  static constexpr int kMissionCount = MissionRewards::kMissionCount;

  // Class-level fields, kept in MissionState and SessionState (which say
  // what each means) so other folders need not include this class.
  static constexpr bool& complete = MissionState::complete;
  static constexpr bool& fail = MissionState::fail;
  static constexpr bool& damageOff = MissionState::damageOff;
  static constexpr bool& nextBool = SessionState::nextBool;
  static constexpr int kNoRules = MissionState::kNoRules;
  static constexpr int& borrowedRules = MissionState::borrowedRules;
  static int rulesInForce(const platform::ProfileStore* profile) { return MissionState::rulesInForce(profile); }

  // Entry 0 is mission 1; all inactive in the scene.
  std::vector<platform::SceneObject*> levels;

  // The parts, each told of the ones it asks (lower ones first).
  MissionAdverts adverts{*this};
  MissionEndSequence end{*this, adverts};
  MissionHudSettings hud{*this, adverts, end};
  AlarmReturnFire alarm{*this, end};

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Switches on the set-up of the level this visit plays.
  void LevelStarter();

  // One step of the frame, by name; kFrame (General.cpp) lists them in the
  // order they run.
  struct FrameStep {
    const char* name;
    void (*run)(General&);
  };
  static constexpr int kFrameSteps = 14;
  static const FrameStep kFrame[kFrameSteps];
  // Each frame step's name is added as it runs (for tests); null: none.
  void traceFrameInto(std::vector<std::string>* trace) { frameTrace_ = trace; }

 private:
  std::vector<std::string>* frameTrace_ = nullptr;
};

}  // namespace game
