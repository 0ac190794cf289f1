// The wheel of fortune: the 11-hour free-spin clock and its texts, the
// prize of every stop angle, what each prize pays, the VIP spin, the one
// prize per visit, and a damaged stored moment.
#include <cmath>
#include <string>

#include "frontend/MenuFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/SpinningRewardSystem.h"
#include "rewards/WheelOfFortune.h"

using game::SpinningRewardSystem;
using game::WheelOfFortune;
using menutest::MenuTest;

namespace {

// Exercises two components that work together: WheelOfFortune runs the free-spin countdown and
// writes its texts, while SpinningRewardSystem turns the wheel, finds the prize from the angle it
// stops at and pays it. They meet in the static LetsSpin flag and in the profile, where a paying
// stop stores its moment as timeHr and the countdown runs from there. Most tests set an angle and
// cut the spin time short instead of waiting for a real spin. Opening the scene again keeps the
// profile but makes a new wheel, which stands for another visit.
const char* kWheelScene = R"({"objects": [
  {"name": "Clock", "components": [{"type": "WheelOfFortune", "hrstime": "/Menu/Hrs", "inPanelTime": "/Panel/Time"}]},
  {"name": "Menu", "children": [{"name": "Hrs", "components": [{"type": "Text"}]}]},
  {"name": "Panel", "children": [
    {"name": "Time", "components": [{"type": "Text"}]},
    {"name": "Wheel", "components": [{"type": "SpinningRewardSystem", "CashReward_Panel": "/Panel/Prize",
       "rewardImage": "/Panel/Prize/Img", "rewardText": "/Panel/Prize/Text",
       "cashRewardImage": "cash", "goldRewardImage": "gold", "energyRewardImage": "energy"}]},
    {"name": "Prize", "active": false, "children": [
      {"name": "Img", "components": [{"type": "Image"}]},
      {"name": "Text", "components": [{"type": "Text"}]}]}]}]})";

class WheelTest : public MenuTest {
 protected:
  void open() {
    load(kWheelScene);
    frames(1);
  }
  SpinningRewardSystem& wheel() { return comp<SpinningRewardSystem>("/Panel/Wheel"); }
  std::string hrs() { return text("/Menu/Hrs"); }
  std::string inPanel() { return text("/Panel/Time"); }
  void setAngle(float degrees) { obj("/Panel/Wheel").transform().setLocalEulerAngles({0, 0, degrees}); }
  // A spin that is about to end: it comes to rest within a hundredth of a
  // degree of where it stands.
  void endSpinAt(float degrees) {
    setAngle(degrees);
    // Short enough to run out in the next frame. Writing the fields directly bypasses SpinFunction
    // and VipSpin, so ending a spin this way needs no free spin and costs no gold.
    wheel().timer = 0.001f;
    wheel().spin = true;
    frames(1);
  }
  void freeSpinTaken(double hoursAgo) {
    // The mark SpinFunction leaves when a free spin is used. With it set, the moment below decides
    // whether the next one is due.
    profile.setInt("first", 1);
    profile.setString("timeHr", stamp(-hoursAgo * 60.0));
  }
};

TEST_F(WheelTest, AFreshProfileOffersTheFreeSpinAndRecordsTheFirstUse) {
  open();
  EXPECT_TRUE(WheelOfFortune::LetsSpin);
  EXPECT_EQ(hrs(), "SPIN NOW !!!");
  EXPECT_EQ(inPanel(), "SPIN NOW !!!");
  const std::string now = platform::formatDateTime(clock.now());
  EXPECT_EQ(profile.getString("PlayDate"), now);
  EXPECT_EQ(profile.getString("time"), now);
  EXPECT_EQ(profile.getString("timeHr"), now);
  // An absent key also reads as 0, so hasKey is needed to show that the value was really written.
  EXPECT_TRUE(profile.hasKey("d"));
  EXPECT_EQ(profile.getInt("d"), 0);
  EXPECT_EQ(profile.getInt("first"), 0);
}

TEST_F(WheelTest, TheCountdownTextCountsElevenHoursDownInPlainNumbers) {
  struct Case {
    int64_t elapsed;
    const char* text;
  };
  // Each part is counted down on its own from 11, 59 and 60. After 3661 seconds, which is 1 h 1
  // min 1 s, that gives 11 - 1, 59 - 1 and 60 - 1, or 10 : 58 : 59. One second before the end 10 h
  // 59 min 59 s have gone, which leaves 1 : 0 : 1. From eleven hours on the text is empty.
  const Case cases[] = {
      {0, "11 : 59 : 60"},          {1, "11 : 59 : 59"},   {3661, "10 : 58 : 59"},
      {11 * 3600 - 1, "1 : 0 : 1"}, {11 * 3600, ""},       {30 * 3600, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WheelOfFortune::countdownText(11, 59, 60, c.elapsed), c.text) << c.elapsed;
}

TEST_F(WheelTest, TheFreeSpinReturnsElevenWholeHoursAfterThePayingSpin) {
  freeSpinTaken(0);
  open();
  EXPECT_FALSE(WheelOfFortune::LetsSpin);
  EXPECT_EQ(hrs(), "11 : 59 : 60");
  // The panel's text is read one frame later than the menu's, here and in the other countdown
  // checks.
  frames(1);
  EXPECT_EQ(inPanel(), "11 : 59 : 60");
  // Eleven hours less one second, since 1/60 of a minute is a second. The advance below supplies
  // that last second.
  advanceMinutes(11 * 60 - 1.0 / 60.0);
  frames(1);
  EXPECT_FALSE(WheelOfFortune::LetsSpin);
  EXPECT_EQ(hrs(), "1 : 0 : 1");
  advanceMinutes(1.0 / 60.0);
  frames(2);
  EXPECT_TRUE(WheelOfFortune::LetsSpin);
  EXPECT_EQ(hrs(), "SPIN NOW !!!");
  EXPECT_EQ(inPanel(), "SPIN NOW !!!");
}

TEST_F(WheelTest, AwayForThirtyHoursTheFreeSpinIsThereWhenTheScreenOpens) {
  freeSpinTaken(30);
  open();
  EXPECT_TRUE(WheelOfFortune::LetsSpin);
}

TEST_F(WheelTest, ADamagedStoredMomentOffersTheFreeSpin) {
  profile.setInt("first", 1);
  // Month 13 and hour 99 cannot be read as a date, and an unreadable moment must not lock the
  // player out.
  profile.setString("timeHr", "13/45/2019 99:00");
  open();
  EXPECT_TRUE(WheelOfFortune::LetsSpin);
  frames(1);
  EXPECT_EQ(inPanel(), "SPIN NOW !!!");
}

TEST_F(WheelTest, APrizeStoredPastYear9999LiesInTheFutureAndKeepsTheFreeSpinLocked) {
  profile.setInt("first", 1);
  profile.setString("timeHr", "1/1/10001 12:00:00 AM");
  open();
  // Far more than eleven hours, so a moment stored at the present would have unlocked by now.
  clock.advance(30 * 3600.0);
  frames(1);
  EXPECT_FALSE(WheelOfFortune::LetsSpin);
  // Only the difference matters: what the countdown says for a moment in the future is left open.
  EXPECT_NE(inPanel(), "SPIN NOW !!!");
}

TEST_F(WheelTest, EveryStopAngleFallsInItsSectorAndTheBordersBelongToNone) {
  using Stop = SpinningRewardSystem::Stop;
  struct Case {
    float angle;
    // Nothing is a border, where the wheel may not rest; Blank ends the spin without a prize. Both
    // carry prize number 0, so the number alone cannot tell them apart.
    Stop stop;
    int prize;
  };
  // Several pairs sit close to a border: 24.032 is still outside and 24.05 is prize 1, 115.0 is
  // outside and 115.1 is prize 2. The start of the circle belongs to no sector, while 359.99 is
  // still prize 6.
  const Case cases[] = {
      {0.0f, Stop::Nothing, 0},    {12.0f, Stop::Nothing, 0},  {24.032f, Stop::Nothing, 0}, {24.05f, Stop::Prize, 1},
      {68.2f, Stop::Prize, 1},     {69.0f, Stop::Nothing, 0},  {90.0f, Stop::Blank, 0},     {114.0f, Stop::Nothing, 0},
      {115.0f, Stop::Nothing, 0},  {115.1f, Stop::Prize, 2},   {158.5f, Stop::Nothing, 0},  {180.0f, Stop::Prize, 3},
      {202.5f, Stop::Nothing, 0},  {225.0f, Stop::Prize, 4},   {246.5f, Stop::Nothing, 0},  {270.0f, Stop::Blank, 0},
      {291.0f, Stop::Nothing, 0},  {310.0f, Stop::Prize, 5},   {337.0f, Stop::Nothing, 0},  {338.7f, Stop::Prize, 6},
      {359.99f, Stop::Prize, 6},
  };
  for (const Case& c : cases) {
    const SpinningRewardSystem::Sector s = SpinningRewardSystem::sectorAt(c.angle);
    EXPECT_EQ(s.stop, c.stop) << c.angle;
    EXPECT_EQ(s.prize, c.prize) << c.angle;
  }
}

TEST_F(WheelTest, EachPrizePaysItsAmountAndShowsItsPictureTitleThenText) {
  struct Case {
    float angle;
    int cash, gold, energy;  // after, from 100 cash, 100 gold, 3 energy
    const char* picture;
    const char* text;
  };
  // The amounts are totals after the prize: at 45 degrees 100 + 500 = 600 cash, at 135 degrees 3 +
  // 2 = 5 energy, at 315 degrees 100 + 45 = 145 gold. The other two values have to stay as they
  // were.
  const Case cases[] = {
      {45, 600, 100, 3, "cash", "500 CASH"},     {135, 100, 100, 5, "energy", "2 ENERGY REWARD"},
      {180, 100, 115, 3, "gold", "15 GOLD"},     {225, 1600, 100, 3, "cash", "1500 CASH"},
      {315, 100, 145, 3, "gold", "45 GOLD"},     {350, 100, 100, 4, "energy", "1 ENERGY REWARD"},
  };
  for (const Case& c : cases) {
    profile.setInt("cash", 100);
    profile.setInt("gold", 100);
    profile.setInt("energy", 3);
    // A wheel pays once per visit, so every round needs a new one. The profile carries over, which
    // is why the amounts above are set afresh.
    open();
    endSpinAt(c.angle);
    EXPECT_FALSE(wheel().spin) << c.angle;
    EXPECT_EQ(profile.getInt("cash"), c.cash) << c.angle;
    EXPECT_EQ(profile.getInt("gold"), c.gold) << c.angle;
    EXPECT_EQ(profile.getInt("energy"), c.energy) << c.angle;
    EXPECT_TRUE(active("/Panel/Prize"));
    EXPECT_EQ(comp<platform::Image>("/Panel/Prize/Img").sprite, c.picture);
    EXPECT_EQ(text("/Panel/Prize/Text"), c.text);
    EXPECT_FLOAT_EQ(profile.getFloat("spintimer"), 250.0f);
    EXPECT_EQ(profile.getString("timeHr"), platform::formatDateTime(clock.now()));
    EXPECT_FALSE(WheelOfFortune::LetsSpin);
  }
}

TEST_F(WheelTest, EnergyPrizesTopUpToTenAndNoFurther) {
  struct Case {
    float angle;
    int before, after;
    const char* text;
  };
  // From 6 the two-energy prize gives 8, while 7 already goes to the full 10. A count above ten,
  // such as 12, is neither raised nor cut. The text names the prize, not the energy actually
  // gained.
  const Case cases[] = {
      {135, 0, 2, "2 ENERGY REWARD"},  {135, 6, 8, "2 ENERGY REWARD"},   {135, 7, 10, "2 ENERGY REWARD"},
      {135, 9, 10, "2 ENERGY REWARD"}, {135, 10, 10, "2 ENERGY REWARD"}, {135, 12, 12, "2 ENERGY REWARD"},
      {350, 9, 10, "1 ENERGY REWARD"}, {350, 10, 10, "1 ENERGY REWARD"},
  };
  for (const Case& c : cases) {
    profile.setInt("energy", c.before);
    open();
    endSpinAt(c.angle);
    EXPECT_EQ(profile.getInt("energy"), c.after) << c.angle << " from " << c.before;
    EXPECT_EQ(text("/Panel/Prize/Text"), c.text);
  }
}

TEST_F(WheelTest, AStopOutsideEverySectorKeepsTurningWithAFreshSpinTime) {
  open();
  // 10 degrees lies in the borderland before prize 1, so the wheel has to go on.
  endSpinAt(10.0f);
  EXPECT_TRUE(wheel().spin);
  EXPECT_GE(wheel().timer, 4.0f);
  EXPECT_LE(wheel().timer, 11.0f);
  // The new time is a whole number, and none of it may have been used up in the frame that drew
  // it.
  EXPECT_EQ(std::floor(wheel().timer), wheel().timer);
  EXPECT_FALSE(active("/Panel/Prize"));
}

TEST_F(WheelTest, ABlankStopPaysNothingAndLeavesTheFreeSpinAvailable) {
  // Twelve hours are more than the eleven needed, so the free spin is there again.
  freeSpinTaken(12);
  open();
  ASSERT_TRUE(WheelOfFortune::LetsSpin);
  // Kept for comparison: only a paying stop may move this moment and so restart the countdown.
  const std::string clockBefore = profile.getString("timeHr");
  wheel().SpinFunction();
  endSpinAt(90.0f);
  EXPECT_FALSE(wheel().spin);
  EXPECT_EQ(profile.getInt("cash"), 0);
  EXPECT_EQ(profile.getString("timeHr"), clockBefore);
  EXPECT_TRUE(WheelOfFortune::LetsSpin);
  frames(1);
  EXPECT_EQ(hrs(), "SPIN NOW !!!");
  EXPECT_EQ(inPanel(), "SPIN NOW !!!");
}

TEST_F(WheelTest, TheVeryFirstFreeSpinOnABlankStaysAvailableWhileTheMenuShowsACountdown) {
  // On a fresh profile timeHr is set to the opening moment. SpinFunction then marks the first use,
  // so the menu counts from that moment although the blank leaves LetsSpin true. In the test
  // before, the stored moment was twelve hours old and no countdown appeared.
  open();
  wheel().SpinFunction();
  EXPECT_EQ(profile.getInt("first"), 1);
  endSpinAt(270.0f);
  frames(1);
  EXPECT_TRUE(WheelOfFortune::LetsSpin);
  EXPECT_EQ(inPanel(), "SPIN NOW !!!");
  EXPECT_EQ(hrs(), "11 : 59 : 60");
}

TEST_F(WheelTest, APayingFreeSpinStartsTheCountdownFromElevenFiftyNineSixty) {
  open();
  wheel().SpinFunction();
  endSpinAt(45.0f);
  frames(1);
  EXPECT_FALSE(WheelOfFortune::LetsSpin);
  EXPECT_EQ(hrs(), "11 : 59 : 60");
  frames(1);
  EXPECT_EQ(inPanel(), "11 : 59 : 60");
  // Cleared by hand so that the check below depends on SpinFunction alone.
  wheel().spin = false;
  wheel().SpinFunction();  // no free spin now
  EXPECT_FALSE(wheel().spin);
}

TEST_F(WheelTest, TheVipSpinCostsTenGoldAndNeedsNoFreeSpin) {
  freeSpinTaken(1);
  // One gold short of the price: the spin must be refused and the gold left untouched.
  profile.setInt("gold", 9);
  open();
  ASSERT_FALSE(WheelOfFortune::LetsSpin);
  wheel().VipSpin();
  EXPECT_FALSE(wheel().spin);
  EXPECT_EQ(profile.getInt("gold"), 9);

  profile.setInt("gold", 10);
  wheel().VipSpin();
  EXPECT_TRUE(wheel().spin);
  EXPECT_EQ(profile.getInt("gold"), 0);
  EXPECT_EQ(profile.getInt("first"), 1);
  // Moves the clock between the purchase and the stop, so the stored moment can only be that of
  // the stop.
  advanceMinutes(30);
  endSpinAt(225.0f);
  EXPECT_EQ(profile.getInt("cash"), 1500);
  EXPECT_EQ(profile.getString("timeHr"), platform::formatDateTime(clock.now()));
}

TEST_F(WheelTest, AWheelPaysOnePrizePerVisitEvenAfterAVipSpin) {
  profile.setInt("gold", 50);
  open();
  wheel().SpinFunction();
  endSpinAt(45.0f);
  ASSERT_EQ(profile.getInt("cash"), 500);
  wheel().VipSpin();
  endSpinAt(315.0f);
  // 50 - 10 = 40: the 45 gold of prize 5 is not added, although the panel still shows a gold
  // picture and rewardIndex names the prize.
  EXPECT_EQ(profile.getInt("gold"), 40);  // the spin was paid for, the prize is not
  EXPECT_EQ(profile.getInt("cash"), 500);
  EXPECT_EQ(text("/Panel/Prize/Text"), "SMALL GOLD REWARD");
  EXPECT_EQ(comp<platform::Image>("/Panel/Prize/Img").sprite, "gold");
  EXPECT_EQ(wheel().rewardIndex, 5);
  // The next visit has a fresh wheel that pays again.
  open();
  wheel().VipSpin();
  endSpinAt(315.0f);
  // 40 - 10 for the spin + 45 for the prize = 75.
  EXPECT_EQ(profile.getInt("gold"), 75);
}

TEST_F(WheelTest, ASeededSpinTurnsForItsDrawnTimeSlowingDownAndStopsWhereTheAngleSays) {
  random.seed(42);
  open();
  // The spin time is already drawn when the scene opens, before any spin is asked for.
  const float drawn = wheel().timer;
  ASSERT_GE(drawn, 4.0f);
  ASSERT_LE(drawn, 11.0f);
  setAngle(0.0f);
  wheel().SpinFunction();
  // The turn per step shrinks as the time runs out.
  frames(1);
  const float early = obj("/Panel/Wheel").transform().localEulerAngles().z;
  EXPECT_GT(early, 0.0f);
  // Limits the wait so that a wheel which never stops fails the test instead of hanging it. The
  // limit is generous because a stop on a border starts another drawn time.
  int guard = 0;
  while (wheel().spin && guard++ < 40 * 60) frames(1);
  ASSERT_FALSE(wheel().spin);
  // The sector is worked out again from the resting angle, so the test does not depend on which
  // prize the seed leads to.
  const SpinningRewardSystem::Sector s = SpinningRewardSystem::sectorAt(wheel().angle());
  EXPECT_NE(s.stop, SpinningRewardSystem::Stop::Nothing);
  EXPECT_EQ(wheel().rewardIndex, s.prize);
}

}  // namespace
