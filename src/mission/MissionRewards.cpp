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

Reward MissionRewards::regionLevel(int region, int level) {
  const RegionLevel* l = RegionLevels::level(region, level);
  Reward r;
  r.completionCash = l ? std::atoi(l->cash) : 0;
  r.completionGold = l ? std::atoi(l->gold) : 0;
  r.totalCash = r.completionCash;
  r.totalGold = r.completionGold;
  return r;
}

void MissionRewards::unlockAfterChapter(platform::ProfileStore& profile, int mission) {
  if (!inChapter(mission)) return;
  profile.setInt("mission" + std::to_string(mission + 1), 1);
  profile.setInt("nextmission", mission < kMissionCount ? mission + 1 : 1);
}

void MissionRewards::unlockAfterRegionLevel(platform::ProfileStore& profile, int region, int level) {
  const std::string key = RegionLevels::unlockKey(region, level + 1);
  if (!key.empty()) profile.setInt(key, 1);
}

}  // namespace game
