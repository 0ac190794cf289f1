// What a won mission pays and opens, apart from the controller that shows
// it: a chapter mission's fixed pay with the head-shot bonus, a region
// level's pay from its board with the same bonus, and the profile keys a win unlocks. Plain
// rules over the profile store and the region level table; no scene.
#pragma once

#include <optional>

namespace platform {
class ProfileStore;
}

namespace game {

struct Reward {
  int completionCash = 0;
  int completionGold = 0;
  int overallXp = 0;
  int bonusCash = 0;
  int bonusGold = 0;
  int totalCash = 0;
  int totalGold = 0;
};

class MissionRewards {
 public:
  static constexpr int kMissionCount = 30;
  static constexpr int kCompletionCash = 250;
  static constexpr int kCompletionGold = 100;
  static constexpr int kCompletionXp = 15;
  static constexpr int kHeadShotCash = 100;
  static constexpr int kHeadShotGold = 10;

  static bool inChapter(int mission) { return mission >= 1 && mission <= kMissionCount; }
  // Chapter mission 1..30, with or without the head-shot bonus; nothing for
  // any other number.
  static std::optional<Reward> chapter(int mission, bool headShotBonus);
  // A region level pays what its board shows (zero for an unknown level),
  // and the chapter's head-shot bonus on top: the level's display shows the
  // same head-shot banner and bonus row.
  static Reward regionLevel(int region, int level, bool headShotBonus);
  // A won chapter mission opens the next ("mission" n+1) and makes it the
  // next on the board; the thirtieth sets "mission31" and goes back to 1.
  static void unlockAfterChapter(platform::ProfileStore& profile, int mission);
  // A won region level opens the next level of its region, if there is one.
  static void unlockAfterRegionLevel(platform::ProfileStore& profile, int region, int level);
};

}  // namespace game
