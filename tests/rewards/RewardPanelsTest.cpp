// The main menu's reward panels as the scene file wires them: the buttons
// on the home panel open them, the daily bonus pays its first gift, the
// wheel's free spin turns and pays the sector it stops in, the store
// switches tabs.
#include <memory>

#include "frontend/MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/SpinningRewardSystem.h"
#include "rewards/WheelOfFortune.h"

using menutest::MenuTest;

namespace {

class RewardPanels : public MenuTest {
 protected:
  // These tests play on the game's own scene files.
  RewardPanels() : MenuTest(menutest::sceneDir()) {
    clock.set({2024, 5, 10, 10, 0, 0});
  }
  void openMenu() {
    profile.setInt("init", 1);
    profile.setInt("versioncheck", 1);
    engine->loadSceneNow(0);
    frames(1);
  }
  // The panels animate in and out: a press is followed by their animation.
  void press(const std::string& path) { MenuTest::press(path, 12); }
};

TEST_F(RewardPanels, TheDailyBonusOpensFromTheHomePanelAndPaysTheStarterPack) {
  openMenu();
  EXPECT_FALSE(active("/Canvas/DailyBonus"));
  press("/Canvas/Home/Rewards/Daily");
  EXPECT_TRUE(active("/Canvas/DailyBonus"));
  EXPECT_TRUE(active("/Canvas/DailyBonus/Step1/Glow"));
  press("/Canvas/DailyBonus/Claim");
  EXPECT_EQ(profile.getInt("cash"), 1000);
  EXPECT_EQ(text("/Canvas/DailyBonus/Reward/Title"), "STARTER PACK");
  EXPECT_EQ(text("/Canvas/DailyBonus/Reward/Text"), "1000 CASH");
  EXPECT_FALSE(active("/Canvas/DailyBonus/Claim"));
  EXPECT_TRUE(active("/Canvas/DailyBonus/Step1/Tick"));
  press("/Canvas/DailyBonus/Reward/Ok");
  press("/Canvas/DailyBonus/Close");
  EXPECT_FALSE(active("/Canvas/DailyBonus"));
}

TEST_F(RewardPanels, TheWheelShowsItsClockOnTheMenuAndAFreeSpinPaysWhereItStops) {
  random.seed(3);
  openMenu();
  frames(1);
  EXPECT_EQ(text("/Canvas/Home/Rewards/Wheel/Time"), "SPIN NOW !!!");
  press("/Canvas/Home/Rewards/Wheel");
  EXPECT_EQ(text("/Canvas/Wheel/Time"), "SPIN NOW !!!");
  auto& wheel = comp<game::SpinningRewardSystem>("/Canvas/Wheel/Disc");
  press("/Canvas/Wheel/Free");
  EXPECT_EQ(profile.getInt("first"), 1);
  for (int i = 0; i < 40 * 120 && wheel.spin; ++i) frames(1);
  ASSERT_FALSE(wheel.spin);
  frames(2);
  if (wheel.rewardIndex > 0) {
    EXPECT_TRUE(active("/Canvas/Wheel/Prize"));
    EXPECT_FALSE(game::WheelOfFortune::LetsSpin);
    EXPECT_EQ(text("/Canvas/Home/Rewards/Wheel/Time"), "11 : 59 : 60");
    EXPECT_TRUE(wheel.re);
  } else {
    EXPECT_TRUE(game::WheelOfFortune::LetsSpin);  // a blank: the free spin stays
  }
}

TEST_F(RewardPanels, TheStoreSwitchesBetweenItsTabs) {
  openMenu();
  press("/Canvas/Home/Rewards/Store");
  EXPECT_TRUE(active("/Canvas/Store/CashPage"));
  press("/Canvas/Store/GoldTab");
  EXPECT_TRUE(active("/Canvas/Store/GoldPage"));
  EXPECT_FALSE(active("/Canvas/Store/CashPage"));
  EXPECT_TRUE(active("/Canvas/Store/GoldTab/Selected"));
  EXPECT_TRUE(active("/Canvas/Store/CashTab/Unselected"));
  press("/Canvas/Store/Close");
  EXPECT_FALSE(active("/Canvas/Store"));
}

}  // namespace
