// The daily bonus ladder: when the claim button shows (24 hours from the
// last claim, a clock moved back, a damaged stored moment), what each of
// the five claims pays, the glow and the ticks, and the wrap after step 5.
#include <string>
#include <vector>

#include "frontend/MenuFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/DailyBonus.h"

using menutest::MenuTest;

namespace {

// Loads a small scene with one DailyBonus component and checks it through the profile and the
// objects it switches on and off. Tests put the last claim (DailyBonus), the step (BonusDay) and
// the tick count (bonustaken) into the profile, open the screen, claim, and compare. Time comes
// from the fixture's clock, so days pass by advancing it. The profile outlives a reload, so a
// second open acts as a later return to the screen. The glow is expected to change at such an
// opening, while the ticks follow bonustaken from frame to frame.
const char* kBonusScene = R"({"objects": [
  {"name": "Bonus", "components": [{"type": "DailyBonus",
     "claimButton": "/Bonus/Claim",
     "glow": ["/Bonus/Glow1", "/Bonus/Glow2", "/Bonus/Glow3", "/Bonus/Glow4", "/Bonus/Glow5"],
     "checkmarks": ["/Bonus/Tick1", "/Bonus/Tick2", "/Bonus/Tick3", "/Bonus/Tick4", "/Bonus/Tick5"],
     "rewardPanel": "/Bonus/Reward", "rewardImg": "/Bonus/Reward/Img", "rewardText": "/Bonus/Reward/Text",
     "rewardTitle": "/Bonus/Reward/Title", "cashimg": "cash-pile", "goldimg": "gold-pile"}],
   "children": [
     {"name": "Claim", "active": false},
     {"name": "Glow1", "active": false}, {"name": "Glow2", "active": false}, {"name": "Glow3", "active": false},
     {"name": "Glow4", "active": false}, {"name": "Glow5", "active": false},
     {"name": "Tick1", "active": false}, {"name": "Tick2", "active": false}, {"name": "Tick3", "active": false},
     {"name": "Tick4", "active": false}, {"name": "Tick5", "active": false},
     {"name": "Reward", "active": false, "components": [{"type": "AnimatedPanel"}], "children": [
       {"name": "Img", "components": [{"type": "Image"}]},
       {"name": "Text", "components": [{"type": "Text"}]},
       {"name": "Title", "components": [{"type": "Text"}]}]}]}]})";

class DailyBonusTest : public MenuTest {
 protected:
  // The menu fixture's clock starts at the very moment the bonus stores
  // first; a later day makes the first gift due.
  DailyBonusTest() { clock.set({2024, 5, 10, 10, 0, 0}); }
  // Opens the screen: the start runs in the first frame.
  void open() {
    // Loading again brings back the scene's own states, with button, glows and ticks all inactive,
    // so whatever is on afterwards was switched on by this opening.
    load(kBonusScene);
    frames(1);
  }
  game::DailyBonus& bonus() { return comp<game::DailyBonus>("/Bonus"); }
  bool claimShown() { return active("/Bonus/Claim"); }
  std::vector<int> glowing() {
    std::vector<int> on;
    // Steps count from 1 like the object names, and the list comes out in ascending order, so it
    // can be compared with a literal without sorting.
    for (int i = 1; i <= 5; ++i)
      if (active("/Bonus/Glow" + std::to_string(i))) on.push_back(i);
    return on;
  }
  std::vector<int> ticked() {
    std::vector<int> on;
    for (int i = 1; i <= 5; ++i)
      if (active("/Bonus/Tick" + std::to_string(i))) on.push_back(i);
    return on;
  }
  void lastClaimHoursAgo(double hours) {
    // Marks the first-time setup as done, since an untouched profile gets a fixed first moment
    // stored when the screen opens.
    profile.setInt("firstbonus", 1);
    // The offset is in minutes from now: 24 hours ago becomes -1440, and a negative argument such
    // as -1 becomes +60, a claim in the future.
    profile.setString("DailyBonus", stamp(-hours * 60.0));
  }
  void claim() {
    // Calls the handler directly, so a claim goes through even where the button is not shown. The
    // frame after it lets the ticks catch up with the new count.
    bonus().ClaimButton();
    frames(1);
  }
};

TEST_F(DailyBonusTest, AFreshProfileCanClaimAtOnceAndTheFirstGiftIsTheStarterPack) {
  open();
  // This first moment lies years before the fixture's clock, which is why the claim is due at
  // once.
  EXPECT_EQ(profile.getString("DailyBonus"), "8/16/2017 2:23:00 PM");
  EXPECT_EQ(profile.getInt("firstbonus"), 1);
  EXPECT_TRUE(claimShown());
  EXPECT_EQ(glowing(), std::vector<int>{1});

  claim();
  EXPECT_EQ(profile.getInt("cash"), 1000);
  EXPECT_EQ(text("/Bonus/Reward/Title"), "STARTER PACK");
  EXPECT_EQ(text("/Bonus/Reward/Text"), "1000 CASH");
  EXPECT_EQ(comp<platform::Image>("/Bonus/Reward/Img").sprite, "cash-pile");
  EXPECT_TRUE(active("/Bonus/Reward"));
  EXPECT_FALSE(claimShown());
  EXPECT_EQ(profile.getString("DailyBonus"), platform::formatDateTime(clock.now()));
  // The glow stays on the step just paid until the screen opens again.
  EXPECT_EQ(glowing(), std::vector<int>{1});
  EXPECT_EQ(ticked(), std::vector<int>{1});
  // BonusDay counts from 0 and names the next step to pay, so 1 here means step 2 comes next.
  EXPECT_EQ(profile.getInt("BonusDay"), 1);
  EXPECT_EQ(profile.getInt("bonustaken"), 1);

  // The clock has not moved since the claim: the glow goes on to step 2 while the button stays
  // hidden.
  open();
  EXPECT_EQ(glowing(), std::vector<int>{2});
  EXPECT_FALSE(claimShown());
}

TEST_F(DailyBonusTest, TheButtonShowsOnlyOnceAFullDayHasPassedSinceTheLastClaim) {
  struct Case {
    double hoursAgo;
    bool shown;
  };
  // Exactly 24 hours is enough, while 23.99 hours is 36 seconds short. There is no upper limit, so
  // a week also counts, and a last claim in the future never does.
  const Case cases[] = {
      {0.0, false},     {23.99, false}, {24.0, true},  {47.9, true}, {24.0 * 7, true},
      {-1.0, false},    // the device clock was moved back behind the last claim
      {-30.0, false},
  };
  for (const Case& c : cases) {
    lastClaimHoursAgo(c.hoursAgo);
    open();
    EXPECT_EQ(claimShown(), c.shown) << c.hoursAgo << " hours";
  }
}

TEST_F(DailyBonusTest, AClaimAtElevenAtNightIsDueAgainAtElevenTheNextNightNotAtMidnight) {
  clock.set({2020, 3, 9, 23, 0, 0});
  // Thirty hours make the claim at 23:00 due; its own moment then starts the new wait.
  lastClaimHoursAgo(30);
  open();
  claim();
  advanceMinutes(61);  // past midnight
  open();
  EXPECT_FALSE(claimShown());
  // 61 + 1378 = 1439 minutes since the claim, one short of a full day. The last minute below
  // completes the 1440.
  advanceMinutes(24 * 60 - 62);  // 22:59 the next night
  open();
  EXPECT_FALSE(claimShown());
  advanceMinutes(1);
  open();
  EXPECT_TRUE(claimShown());
}

TEST_F(DailyBonusTest, FiveClaimsDayByDayPayTheLadderAndThenItStartsAgain) {
  struct Step {
    // Running totals after the claim, not the size of the gift: cash goes 1000, 1000 + 2000 =
    // 3000, 3000 + 3000 = 6000, then stays while gold goes 100, 100 + 200 = 300.
    int cash, gold;
    const char* title;
    const char* text;
    const char* picture;
  };
  const Step ladder[] = {
      {1000, 0, "STARTER PACK", "1000 CASH", "cash-pile"},  {3000, 0, "EXTRA POPPING", "2000 CASH", "cash-pile"},
      {6000, 0, "HANDSOME DEPOSITE", "3000 CASH", "cash-pile"}, {6000, 100, "SMALL PILE", "100 GOLD", "gold-pile"},
      {6000, 300, "RAINING GOLD", "200 GOLD", "gold-pile"},
  };
  for (int day = 0; day < 5; ++day) {
    open();
    ASSERT_TRUE(claimShown()) << "day " << day;
    EXPECT_EQ(glowing(), std::vector<int>{day + 1});
    claim();
    const Step& s = ladder[day];
    EXPECT_EQ(profile.getInt("cash"), s.cash) << "day " << day;
    EXPECT_EQ(profile.getInt("gold"), s.gold) << "day " << day;
    EXPECT_EQ(text("/Bonus/Reward/Title"), s.title);
    EXPECT_EQ(text("/Bonus/Reward/Text"), s.text);
    EXPECT_EQ(comp<platform::Image>("/Bonus/Reward/Img").sprite, s.picture);
    // Exactly one day, the shortest wait that makes the next claim due.
    advanceMinutes(24 * 60);
  }
  // The fifth claim sets both counters back to 0 instead of leaving them at 5, even before the
  // screen is opened again.
  EXPECT_EQ(profile.getInt("BonusDay"), 0);
  EXPECT_EQ(profile.getInt("bonustaken"), 0);
  open();
  EXPECT_TRUE(ticked().empty());
  EXPECT_EQ(glowing(), std::vector<int>{1});
}

TEST_F(DailyBonusTest, AWeekAwayStillPaysOnlyTheNextStep) {
  // Two steps are taken, so the third is next and pays 3000. The days away neither skip steps nor
  // send the ladder back to the start.
  profile.setInt("BonusDay", 2);
  profile.setInt("bonustaken", 2);
  lastClaimHoursAgo(24 * 7);
  open();
  claim();
  EXPECT_EQ(profile.getInt("cash"), 3000);
  EXPECT_EQ(profile.getInt("BonusDay"), 3);
  EXPECT_EQ(profile.getInt("bonustaken"), 3);
}

TEST_F(DailyBonusTest, TicksFollowTheStepsTakenAndAreOnlySwitchedOnExceptAtZero) {
  struct Case {
    int taken;
    std::vector<int> ticks;
  };
  const std::vector<Case> cases = {
      {0, {}}, {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}}, {5, {1, 2, 3, 4, 5}},
  };
  // A claim an hour old is not due again, so the tick count is the only thing that differs between
  // the rounds.
  lastClaimHoursAgo(1);
  for (const Case& c : cases) {
    profile.setInt("bonustaken", c.taken);
    open();
    EXPECT_EQ(ticked(), c.ticks) << "taken " << c.taken;
  }
  // Other values leave the ticks as they are; lowering the count does not clear any.
  profile.setInt("bonustaken", 0);
  open();
  // Tick 4 is switched on by hand as a marker: it shows whether a later value touches ticks it
  // does not itself call for.
  obj("/Bonus/Tick4").setActive(true);
  profile.setInt("bonustaken", 7);
  frames(1);
  EXPECT_EQ(ticked(), std::vector<int>{4});
  // Switches on ticks 1 and 2 and leaves the marker alone, so a lower count does not remove a
  // higher tick.
  profile.setInt("bonustaken", 2);
  frames(1);
  EXPECT_EQ(ticked(), (std::vector<int>{1, 2, 4}));
  // Zero is the one value that clears, and it takes the marker with it.
  profile.setInt("bonustaken", 0);
  frames(1);
  EXPECT_TRUE(ticked().empty());
}

TEST_F(DailyBonusTest, ADamagedStoredMomentCountsAsLongPastAndTheClaimRepairsIt) {
  profile.setInt("firstbonus", 1);
  profile.setString("DailyBonus", "not a date");
  open();
  EXPECT_TRUE(claimShown());
  claim();
  // BonusDay was never set and reads as 0, so the first step is paid although the profile is not
  // new.
  EXPECT_EQ(profile.getInt("cash"), 1000);
  EXPECT_EQ(profile.getString("DailyBonus"), platform::formatDateTime(clock.now()));
  open();
  EXPECT_FALSE(claimShown());
}

// Older builds wrote a claim past year 9999 as "1/1/10001 ...": it reads as
// the clock's last moment, a claim in the future, so no start offers a bonus.
TEST_F(DailyBonusTest, AClaimStoredPastYear9999LiesInTheFutureSoNoStartOffersTheBonus) {
  profile.setInt("firstbonus", 1);
  profile.setString("DailyBonus", "1/1/10001 12:00:00 AM");
  // The starts fall 0, 2 and 4 days on, so a claim stored at the present moment would have become
  // due by the second one.
  for (int start = 0; start < 3; ++start) {
    open();
    EXPECT_FALSE(claimShown()) << "start " << start;
    advanceMinutes(2 * 24 * 60);
  }
  EXPECT_EQ(profile.getInt("cash"), 0);
  // Opening the screen must not rewrite a moment that it can read.
  EXPECT_EQ(profile.getString("DailyBonus"), "1/1/10001 12:00:00 AM");
}

TEST_F(DailyBonusTest, WithoutAGlowingStepAClaimPaysNothingButStillCounts) {
  // The steps are 0 to 4, so 7 matches no glow and therefore no gift. The claim still stores its
  // moment and adds one to both counters: 7 becomes 8 without wrapping, and 0 becomes 1.
  profile.setInt("BonusDay", 7);
  open();
  EXPECT_TRUE(glowing().empty());
  claim();
  EXPECT_EQ(profile.getInt("cash"), 0);
  EXPECT_EQ(profile.getInt("gold"), 0);
  EXPECT_EQ(profile.getInt("BonusDay"), 8);
  EXPECT_EQ(profile.getInt("bonustaken"), 1);
  EXPECT_EQ(profile.getString("DailyBonus"), platform::formatDateTime(clock.now()));
}

}  // namespace
