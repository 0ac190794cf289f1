// Which chapter missions shoot back once the alarm is raised, and how hard.
// The mission controller asks it every frame; the two missions whose return
// fire ends with the death of named enemies are named here too, their rule
// lives with the controller. Plain data; depends on nothing.
#pragma once

namespace game {

class ReturnFire {
 public:
  // Its return fire ends once the alarm's own enemy is dead.
  static constexpr int kAlarmMission = 25;
  // Its return fire ends once both snipers are dead.
  static constexpr int kSnipersMission = 29;
  static constexpr float kHit = 15.0f;
  static constexpr int kHeavyMission = 14;
  static constexpr float kHeavyHit = 52.0f;  // two hits kill

  // The missions whose enemies fire as soon as the alarm is raised
  // (mission 25 is not among them: it follows its own rule).
  static bool shootsBack(int mission);
  // Health one hit takes in this mission.
  static float damagePerHit(int mission);
};

}  // namespace game
