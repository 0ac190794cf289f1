/*
 * Answers both questions by plain lookup: membership of one fixed list, and a choice between two
 * damage values by mission number.
 */
#include "mission/ReturnFire.h"

#include <algorithm>
#include <array>

namespace game {

namespace {
constexpr std::array<int, 15> kShootBack = {3, 6, 7, 8, 10, 12, 13, 14, 17, 18, 21, 23, 28, 29, 30};
}  // namespace

bool ReturnFire::shootsBack(int mission) {
  return std::find(kShootBack.begin(), kShootBack.end(), mission) != kShootBack.end();
}

float ReturnFire::damagePerHit(int mission) { return mission == kHeavyMission ? kHeavyHit : kHit; }

}  // namespace game
