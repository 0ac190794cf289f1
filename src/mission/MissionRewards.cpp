/*
 * Works out what a win pays and records in the profile what it opens. The functions keep no state,
 * and paying is separate from unlocking: the caller asks for each.
 */
#include "mission/MissionRewards.h"

#include <cstdlib>
#include <string>

#include "platform/store/ProfileStore.h"
#include "selection/RegionLevels.h"

namespace game {

std::optional<Reward> MissionRewards::chapter(int mission, bool headShotBonus) {
  if (!inChapter(mission)) return std::nullopt;
  Reward r;
  r.completionCash = kCompletionCash;
  r.completionGold = kCompletionGold;
  r.overallXp = kCompletionXp;
  r.bonusCash = headShotBonus ? kHeadShotCash : 0;
  r.bonusGold = headShotBonus ? kHeadShotGold : 0;
  r.totalCash = r.completionCash + r.bonusCash;
  r.totalGold = r.completionGold + r.bonusGold;
  return r;
}

Reward MissionRewards::regionLevel(int region, int level, bool headShotBonus) {
  const RegionLevel* l = RegionLevels::level(region, level);
  Reward r;
  // An unknown level leaves before the bonus is added, so even a head shot pays 0. For a known
  // level overallXp keeps its default 0, because only chapter missions set it.
  if (!l) return r;
  r.completionCash = std::atoi(l->cash);
  r.completionGold = std::atoi(l->gold);
  r.bonusCash = headShotBonus ? kHeadShotCash : 0;
  r.bonusGold = headShotBonus ? kHeadShotGold : 0;
  r.totalCash = r.completionCash + r.bonusCash;
  r.totalGold = r.completionGold + r.bonusGold;
  return r;
}

void MissionRewards::unlockAfterChapter(platform::ProfileStore& profile, int mission) {
  if (!inChapter(mission)) return;
  profile.setInt("mission" + std::to_string(mission + 1), 1);
  // This follows the mission just won, not the furthest one opened: winning mission 4 again sets
  // it to 5.
  profile.setInt("nextmission", mission < kMissionCount ? mission + 1 : 1);
}

void MissionRewards::unlockAfterRegionLevel(platform::ProfileStore& profile, int region, int level) {
  const std::string key = RegionLevels::unlockKey(region, level + 1);
  if (!key.empty()) profile.setInt(key, 1);
}

}  // namespace game
