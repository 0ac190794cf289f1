// What a completed mission pays and unlocks, and the completion screen's texts.
#include <gtest/gtest.h>

#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "mission/Raycasting.h"

namespace missiontest {
namespace {

using game::General;
using MissionRewardsTest = MissionTest;

// Call it after play(), since a new visit starts with the flag cleared. The flag is still raised
// on return, and the time stands still behind the completion screen.
void win(MissionTest& t) {
  General::complete = true;
  t.engine->frames(200);  // 5 s: past the countdown and the loading panel
}

TEST_F(MissionRewardsTest, PaysTheRewardWithAndWithoutAHeadShot) {
  struct Case {
    bool headShot;
    int cash, gold, xp, bonusCash, bonusGold;
  };
  // A head shot adds 100 cash and 10 gold to the basic 250 and 100, while the experience stays at
  // 15.
  const Case cases[] = {{false, 250, 100, 15, 0, 0}, {true, 350, 110, 15, 100, 10}};
  for (const Case& c : cases) {
    // The profile outlives the scene, so each case sets its balances again; otherwise the second
    // would start from the first one's winnings. Starting above zero shows that rewards are added
    // and do not replace the balance.
    profile.setInt("cash", 1000);
    profile.setInt("gold", 20);
    profile.setInt("xp", 5);
    profile.setInt("xplevel", 4);
    play(9);
    game::Raycasting::headShot = c.headShot;
    win(*this);
    SCOPED_TRACE(c.headShot ? "head shot" : "no head shot");
    EXPECT_EQ(profile.getInt("cash"), 1000 + c.cash);
    EXPECT_EQ(profile.getInt("gold"), 20 + c.gold);
    EXPECT_EQ(profile.getInt("xp"), 5 + c.xp);
    EXPECT_EQ(profile.getInt("xplevel"), 4) << "levels are the menu's business";
    // The basic amounts stay the same with a head shot; only the bonus and combined texts change.
    EXPECT_EQ(text("/Canvas/Complete/BasicCash"), "250");
    EXPECT_EQ(text("/Canvas/Complete/BasicGold"), "100");
    EXPECT_EQ(text("/Canvas/Complete/CashBonus"), std::to_string(c.bonusCash));
    EXPECT_EQ(text("/Canvas/Complete/GoldBonus"), std::to_string(c.bonusGold));
    EXPECT_EQ(text("/Canvas/Complete/CombinedCash"), std::to_string(c.cash));
    EXPECT_EQ(text("/Canvas/Complete/CombinedGold"), std::to_string(c.gold));
    EXPECT_EQ(text("/Canvas/Complete/XpLevel"), "Level 4");
  }
}

TEST_F(MissionRewardsTest, PaysOncePerVisitButRefreshesTheScreenOnEveryCall) {
  play(9);
  win(*this);
  ASSERT_EQ(profile.getInt("cash"), 250);
  // A new level and a hidden screen make the refresh visible: the second call has to rewrite the
  // text and show the screen again without paying.
  profile.setInt("xplevel", 7);
  obj("/Canvas/Complete").setActive(false);
  general().end.CompleteFunction();
  EXPECT_EQ(profile.getInt("cash"), 250);
  EXPECT_EQ(profile.getInt("xp"), 15);
  EXPECT_EQ(text("/Canvas/Complete/XpLevel"), "Level 7");
  EXPECT_TRUE(active("/Canvas/Complete"));
  // The completion is reported once as well, although the function ran twice in this visit.
  EXPECT_EQ(analyticsLines(), (std::vector<std::string>{"LevelStart 9", "LevelComplete 9"}));

  play(9);  // a new visit pays again
  win(*this);
  EXPECT_EQ(profile.getInt("cash"), 500);
}

TEST_F(MissionRewardsTest, UnlocksAndPointsToTheNextMission) {
  struct Case {
    int mission;
    const char* unlockKey;
    int nextMission;
  };
  // After mission 30 the pointer goes back to 1, yet the key "mission31" is still written.
  const Case cases[] = {{1, "mission2", 2}, {2, "mission3", 3}, {29, "mission30", 30}, {30, "mission31", 1}};
  for (const Case& c : cases) {
    // Clears the winnings and unlocks of the case before, so the cash is exactly one reward and
    // the unlock comes from this mission.
    profile.deleteAll();
    play(c.mission);
    win(*this);
    EXPECT_EQ(profile.getInt(c.unlockKey), 1) << "mission " << c.mission;
    EXPECT_EQ(profile.getInt("nextmission"), c.nextMission) << "mission " << c.mission;
    EXPECT_EQ(profile.getInt("cash"), 250) << "every mission pays the same";
  }
}

TEST_F(MissionRewardsTest, ReplayingAnEarlierMissionPointsBackAtItsSuccessorAndKeepsUnlocks) {
  // Sets up a player who has unlocked missions 2 to 10 and would go on with 10.
  for (int n = 2; n <= 10; ++n) profile.setInt("mission" + std::to_string(n), 1);
  profile.setInt("nextmission", 10);
  play(3);
  win(*this);
  // The pointer follows the mission just played, 3 + 1 = 4, even though that is lower than the 10
  // stored before.
  EXPECT_EQ(profile.getInt("nextmission"), 4);
  EXPECT_EQ(profile.getInt("mission10"), 1);
  EXPECT_EQ(profile.getInt("mission4"), 1);
}

TEST_F(MissionRewardsTest, AMissionNumberOutsideTheCampaignPaysAndUnlocksNothing) {
  // The numbers directly below and above the campaign's range of 1 to 30.
  for (int mission : {0, 31}) {
    profile.deleteAll();
    // A value that neither mission could lead to by counting on, so finding 6 afterwards means it
    // was left alone.
    profile.setInt("nextmission", 6);
    play(mission);
    win(*this);
    EXPECT_TRUE(active("/Canvas/Complete")) << "the screen still shows";
    EXPECT_EQ(profile.getInt("nextmission"), 6);
    // Asks for the key itself, because reading a missing number also gives 0. The keys are
    // "mission1" and "mission32".
    EXPECT_FALSE(profile.hasKey("mission" + std::to_string(mission + 1)));
    EXPECT_EQ(profile.getInt("cash"), 0);
    EXPECT_EQ(text("/Canvas/Complete/CombinedCash"), "0");
    // Start and completion are still reported for such a mission, even though it pays nothing.
    EXPECT_EQ(analyticsLines(), (std::vector<std::string>{"LevelStart " + std::to_string(mission),
                                                          "LevelComplete " + std::to_string(mission)}));
  }
}

}  // namespace
}  // namespace missiontest
