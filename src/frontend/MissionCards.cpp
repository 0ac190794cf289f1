/*
 * Turns a chapter mission's number into its card texts and bar fill.
 */
#include "frontend/MissionCards.h"

#include "selection/ChapterMissions.h"

namespace game {

namespace {
constexpr float kBarStep = 0.034f;
}  // namespace

std::optional<MissionCard> MissionCards::find(int n) {
  const ChapterMission* mission = ChapterMissions::find(n);
  if (!mission) return std::nullopt;
  // A mission without a card title of its own shows its ordinary title.
  return MissionCard{mission->cardTitle ? mission->cardTitle : mission->title, mission->cardObjective};
}

// Mission 29 gives 28 * 0.034 = 0.952; mission 30 fills the bar.
float MissionCards::progress(int n) { return n >= kCount ? 1.0f : static_cast<float>(n - 1) * kBarStep; }

}  // namespace game
