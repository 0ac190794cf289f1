// The energy balance and its refill clock: the credit for time spent away,
// the live refill and its countdown, spending, purchases, and clocks that
// were moved or damaged.
#include <gtest/gtest.h>

#include "frontend/MenuFixture.h"
#include "platform/ui/Image.h"
#include "profile/EnergyManager.h"
#include "profile/EnergyShop.h"

namespace {

using menutest::MenuTest;

// The bar starts half full, so a full reading after the first run can only come from the manager
// writing to it.
const char* kEnergyScene = R"({"objects": [
  {"name": "Energy", "components": [{"type": "EnergyManager", "energyTitle": "/Title", "energyTimer": "/Timer",
     "energyBar": "/Bar", "currentEnergyTextBox": "/Count", "regionEnergy": "/Region"}]},
  {"name": "Title", "components": [{"type": "Text"}]},
  {"name": "Timer", "components": [{"type": "Text"}]},
  {"name": "Count", "components": [{"type": "Text"}]},
  {"name": "Region", "components": [{"type": "Text"}]},
  {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.5}]}]})";

class Energy : public MenuTest {
 protected:
  // Call this before open, which is when the manager reads these values. Setting "firstenergy"
  // keeps the first-run path from filling the balance over the stored one. A negative secondsAgo
  // puts the stored moment ahead of the clock.
  void storeClock(int energy, int secondsAgo) {
    profile.setInt("firstenergy", 1);
    profile.setInt("energy", energy);
    profile.setString("energyTime", platform::formatDateTime(platform::addSeconds(clock.now(), -secondsAgo)));
  }
  // Opening loads the scene anew and runs one frame, so the credit for time away and a possible
  // live refill have both happened when it returns.
  void open() {
    load(kEnergyScene);
    frames(1);
  }
  float bar() { return comp<platform::Image>("/Bar").fillAmount; }
  std::string clockText() { return profile.getString("energyTime"); }
};

TEST_F(Energy, FirstRunFillsTheBalanceAndStartsTheClock) {
  open();
  EXPECT_EQ(profile.getInt("energy"), 10);
  EXPECT_EQ(profile.getInt("firstenergy"), 1);
  EXPECT_EQ(clockText(), "8/16/2017 2:23:00 PM");
  EXPECT_EQ(text("/Title"), "ENERGY FULL");
  EXPECT_EQ(text("/Timer"), "");
  EXPECT_EQ(text("/Count"), "10 / 10");
  EXPECT_EQ(text("/Region"), "10 / 10");
  EXPECT_FLOAT_EQ(bar(), 1.0f);
}

// The credit adds one unit for each whole 180 s since the stored moment but leaves that moment as
// it was. The first frame therefore still sees an old clock, and if the balance is below 10 it
// adds one more unit and restarts the clock. With 4 units and 600 s, 600 / 180 gives 3, so the
// balance goes to 7 and then 8. With 9 units and 7200 s the credit alone reaches the cap and the
// clock stays put.
TEST_F(Energy, OpeningCreditsTimeAwayAndTheFirstFrameRefillsOnce) {
  struct Case {
    int energy;
    int secondsAgo;
    int expected;         // after the first frame
    bool clockRestarted;  // the first frame's live refill ran
    const char* title;    // from the second frame on
    const char* timer;
  } cases[] = {
      {4, 600, 8, true, "ENERGY REFILL IN", "02 : 59"},   // 3 credited, 1 live
      {9, 7200, 10, false, "ENERGY FULL", ""},             // capped, no live refill
      {0, 60, 0, false, "ENERGY REFILL IN", "01 : 59"},    // nothing yet
      {5, 179, 5, false, "ENERGY REFILL IN", "00 : 00"},   // last second of the period
      {7, 180, 9, true, "ENERGY REFILL IN", "02 : 59"},    // exactly one period
      {1, 36000, 10, false, "ENERGY FULL", ""},            // capped at full
      {10, 36000, 10, false, "ENERGY FULL", ""},           // full: no credit at all
      {9, -1800, 0, false, "ENERGY REFILL IN", "32 : 59"}, // clock moved back: -10, clamped
      {-3, 60, 0, false, "ENERGY REFILL IN", "01 : 59"},   // a negative balance is put right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "energy " << c.energy << ", " << c.secondsAgo << " s");
    storeClock(c.energy, c.secondsAgo);
    // Kept before opening, because a live refill overwrites the stored text.
    const std::string before = clockText();
    open();
    EXPECT_EQ(profile.getInt("energy"), c.expected);
    EXPECT_EQ(clockText(), c.clockRestarted ? stamp(0) : before);
    // The title and timer are drawn from values read before the refill, so they are compared one
    // frame later. The balance is checked again to show that the refill doesn't repeat.
    frames(1);
    EXPECT_EQ(profile.getInt("energy"), c.expected);
    EXPECT_EQ(text("/Title"), c.title);
    EXPECT_EQ(text("/Timer"), c.timer);
  }
}

TEST_F(Energy, TheBarShowsTheBalanceReadBeforeTheRefill) {
  storeClock(4, 600);  // 7 after the credit, 8 after the first live refill
  open();
  // The profile already holds 8 here, while the bar and the count still show the 7 read at the
  // start of the frame.
  EXPECT_FLOAT_EQ(bar(), 0.7f);
  EXPECT_EQ(text("/Count"), "7 / 10");
  frames(1);
  EXPECT_FLOAT_EQ(bar(), 0.8f);
  EXPECT_EQ(text("/Count"), "8 / 10");
}

TEST_F(Energy, TheCountdownRunsToTheNextUnit) {
  storeClock(0, 60);
  open();
  // 60 s stored plus 90 s makes 150 s, and 179 - 150 leaves 29 on the timer.
  advanceMinutes(1.5);
  frames(1);
  EXPECT_EQ(text("/Timer"), "00 : 29");
  // Half a minute less one second brings the elapsed time to 179 s: the timer reads zero but the
  // unit isn't due until 180 s, one second later.
  advanceMinutes(0.5 - 1.0 / 60.0);
  frames(1);
  EXPECT_EQ(text("/Timer"), "00 : 00");
  EXPECT_EQ(profile.getInt("energy"), 0);
  advanceMinutes(1.0 / 60.0);
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 1);
  EXPECT_EQ(clockText(), stamp(0));
  frames(1);
  EXPECT_EQ(text("/Timer"), "02 : 59");
}

TEST_F(Energy, AClockInTheFutureWaitsThreeMinutesPastTheStoredMoment) {
  storeClock(9, -1800);
  open();
  ASSERT_EQ(profile.getInt("energy"), 0);
  // The stored moment is 30 minutes ahead, so after 32 minutes only 120 s have passed since it.
  // One more minute makes the full 180 s.
  advanceMinutes(32);
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 0);
  advanceMinutes(1);
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 1);
}

TEST_F(Energy, SpendingFromAFullBalanceRefillsAtOnceWhenTheClockIsOld) {
  storeClock(10, 3600);
  open();
  // While the balance is full the live refill doesn't run, so the clock is still an hour old. As
  // soon as the balance drops below 10 a whole period has already passed, and the next frame gives
  // the unit back.
  profile.setInt("energy", 9);  // a board spends one; the clock stays where it was
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 10);
  EXPECT_EQ(clockText(), stamp(0));
}

TEST_F(Energy, TheSpaceKeySpendsOneUnitAndRestartsTheClock) {
  storeClock(10, 3600);
  open();
  // Unlike the spending in the test above, this one restarts the clock within the same frame, so
  // the old moment can't hand the unit straight back.
  engine->input().pressKey("space");
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 9);
  EXPECT_EQ(clockText(), stamp(0));
  EXPECT_EQ(text("/Timer"), "02 : 59");

  profile.setInt("energy", 0);
  // This moment differs from the present one but is too recent for a refill, so an unchanged text
  // shows that a press with nothing to spend leaves the clock alone.
  profile.setString("energyTime", stamp(-1));
  engine->input().pressKey("space");
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 0);  // nothing to spend
  EXPECT_EQ(clockText(), stamp(-1));
}

TEST_F(Energy, ADamagedClockRestartsNowInsteadOfFailing) {
  // The last text has the shape of a date but no valid month or day. All three give no credit and
  // take none, so the balance stays at 5 and only the clock is rewritten.
  for (const char* stored : {"", "not a date", "13/45/2017 2:23:00 PM"}) {
    SCOPED_TRACE(stored);
    profile.setInt("firstenergy", 1);
    profile.setInt("energy", 5);
    profile.setString("energyTime", stored);
    open();
    EXPECT_EQ(profile.getInt("energy"), 5);
    EXPECT_EQ(clockText(), stamp(0));
    EXPECT_EQ(text("/Timer"), "02 : 59");
  }
}

// Older builds wrote years past 9999 as "1/1/10001 ...": the energy clock
// reads as the clock's last moment, in the future, and the refill stays locked.
TEST_F(Energy, AClockStoredPastYear9999LiesInTheFutureAndLocksTheRefill) {
  profile.setInt("firstenergy", 1);
  profile.setInt("energy", 5);
  profile.setString("energyTime", "1/1/10001 12:00:00 AM");
  // The elapsed time is hugely negative, so the credit takes the balance from 5 down to the floor
  // of 0. Unlike a damaged clock the text is readable, so it isn't replaced, and even two days of
  // waiting bring nothing.
  open();
  EXPECT_EQ(profile.getInt("energy"), 0);
  advanceMinutes(2 * 24 * 60);
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 0);
  EXPECT_EQ(clockText(), "1/1/10001 12:00:00 AM");
}

TEST_F(Energy, TimerTextCountsDownFromTwoFiftyNine) {
  // The argument is the seconds since the stored moment, and the text shows 179 minus that: 61
  // leaves 118 s, which is 01 : 58.
  EXPECT_EQ(game::EnergyManager::timerText(0), "02 : 59");
  EXPECT_EQ(game::EnergyManager::timerText(61), "01 : 58");
  EXPECT_EQ(game::EnergyManager::timerText(179), "00 : 00");
}

TEST_F(Energy, PurchasesRespectPriceAndBalanceLimits) {
  // The third number is the highest balance at which the offer still sells, and the fourth is the
  // units it adds. The two-unit offers stop at 8, so a sale ends at 10 at most.
  const game::EnergyOffer menuCash{"cash", 1500, 8, 1}, menuGold{"gold", 200, 9, 1};
  const game::EnergyOffer barCash{"cash", 1500, 8, 2}, barGold{"gold", 200, 8, 2};
  struct Case {
    const game::EnergyOffer* offer;
    int wallet, energy;
    bool sold;
  } cases[] = {
      {&menuCash, 1500, 8, true}, {&menuCash, 1500, 9, false}, {&menuCash, 1499, 5, false},
      {&menuGold, 200, 9, true},  {&menuGold, 200, 10, false}, {&menuGold, 199, 0, false},
      {&barCash, 5000, 8, true},  {&barCash, 5000, 9, false},  {&barGold, 200, 8, true},
      {&barGold, 200, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offer->currencyKey << " x" << c.offer->units << " wallet " << c.wallet
                                    << " energy " << c.energy);
    profile.setInt(c.offer->currencyKey, c.wallet);
    profile.setInt("energy", c.energy);
    // This text is no date, so anything that read and rewrote the clock during a purchase would
    // show. A refused purchase must leave the wallet and the balance as they were too.
    profile.setString("energyTime", "kept");
    EXPECT_EQ(game::EnergyShop::buy(profile, *c.offer), c.sold);
    EXPECT_EQ(profile.getInt("energy"), c.sold ? c.energy + c.offer->units : c.energy);
    EXPECT_EQ(profile.getInt(c.offer->currencyKey), c.sold ? c.wallet - c.offer->price : c.wallet);
    EXPECT_EQ(profile.getString("energyTime"), "kept");
  }
}

}  // namespace
