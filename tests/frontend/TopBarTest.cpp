// The top bar's copy of the settings and energy purchases: nothing stored,
// nothing applied, two units per purchase.
#include <gtest/gtest.h>

#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "frontend/TopBar.h"

namespace {

using game::MainMenu;
using game::TopBar;
using menutest::MenuTest;

class TopBarSettings : public MenuTest {
 protected:
  // Loads a scene that holds nothing but the bar and runs one frame, so its start has already
  // happened. The reference belongs to that scene; do not use it after another load().
  TopBar& bar() {
    load(R"({"objects": [{"name": "Bar", "components": [{"type": "TopBar"}]}]})");
    frames(1);
    return comp<TopBar>("/Bar");
  }
};

TEST_F(TopBarSettings, QualityButtonsChooseWithoutStoringOrApplying) {
  profile.setInt("quality", 2);
  // The stored and the applied level both begin at 2, so a button that wrote to either would show
  // up when 3 or 1 is chosen.
  engine->app().qualityLevel = 2;
  TopBar& b = bar();
  struct Case {
    void (TopBar::*button)();
    int chosen;
  } cases[] = {{&TopBar::HighQuality, 3}, {&TopBar::LowQuality, 1}, {&TopBar::MediumQuality, 2}};
  for (const Case& c : cases) {
    (b.*c.button)();
    frames(1);
    EXPECT_EQ(MainMenu::qualityLevel, c.chosen);
    EXPECT_EQ(profile.getInt("quality"), 2);
    EXPECT_EQ(engine->app().qualityLevel, 2);
  }
  // The main menu's start brings the stored choice back.
  b.HighQuality();
  // The static still holds 3 from the last press, so reading 2 after the menu's first frame proves
  // that the value came from the profile.
  profile.setInt("init", 1);
  load(R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenu"}]}]})");
  frames(1);
  EXPECT_EQ(MainMenu::qualityLevel, 2);
}

TEST_F(TopBarSettings, SensitivityAndVolumeStepsStopAtTheirBounds) {
  TopBar& b = bar();
  // Sensitivity moves by 0.5 between 0.5 and 4.0: 3.5 goes up to 4.0, and a step beyond either end
  // changes nothing.
  struct Case {
    float before;
    bool up;
    float after;
  } sens[] = {{4.0f, true, 4.0f}, {3.5f, true, 4.0f}, {0.5f, false, 0.5f}, {2.0f, false, 1.5f}};
  for (const Case& c : sens) {
    MainMenu::sensitivity = c.before;
    c.up ? b.SensitivityUp() : b.SensitivityDown();
    EXPECT_FLOAT_EQ(MainMenu::sensitivity, c.after) << c.before << (c.up ? " up" : " down");
  }
  EXPECT_FALSE(profile.hasKey("sensitivity"));

  // Volume moves by 0.1 between 0 and 1. From 0.95 a full step would give 1.05, so it is cut to
  // 1.0.
  Case vol[] = {{1.0f, true, 1.0f}, {0.95f, true, 1.0f}, {0.5f, true, 0.6f}, {0.0f, false, 0.0f}, {0.3f, false, 0.2f}};
  for (const Case& c : vol) {
    audio.setMasterVolume(c.before);
    c.up ? b.IncreaseVolume() : b.DecreaseVolume();
    // Tenths have no exact float form, so the result is compared with a tolerance.
    EXPECT_NEAR(audio.masterVolume, c.after, 1e-6f) << c.before << (c.up ? " up" : " down");
  }
  EXPECT_FALSE(profile.hasKey("volume"));
}

TEST_F(TopBarSettings, EnergyIsSoldTwoUnitsAtATime) {
  TopBar& b = bar();
  // Two units cost 1500 cash or 200 gold. From 8 energy the purchase gives 10; from 9 it would
  // give 11, so it is refused and neither balance changes.
  struct Case {
    void (TopBar::*buy)();
    int energy, energyAfter, cashAfter, goldAfter;
  } cases[] = {
      {&TopBar::EnergyOnCash, 8, 10, 0, 200},
      {&TopBar::EnergyOnCash, 9, 9, 1500, 200},
      {&TopBar::EnergyOnGold, 8, 10, 1500, 0},
      {&TopBar::EnergyOnGold, 9, 9, 1500, 200},
  };
  for (const Case& c : cases) {
    // Balances are refilled for each case, because a purchase that goes through uses up the whole
    // of its currency.
    profile.setInt("cash", 1500);
    profile.setInt("gold", 200);
    profile.setInt("energy", c.energy);
    (b.*c.buy)();
    EXPECT_EQ(profile.getInt("energy"), c.energyAfter);
    EXPECT_EQ(profile.getInt("cash"), c.cashAfter);
    EXPECT_EQ(profile.getInt("gold"), c.goldAfter);
  }
}

TEST_F(TopBarSettings, StartPacesFramesAndTheRestIsSmall) {
  TopBar& b = bar();
  // Already set by the single frame that bar() runs.
  EXPECT_EQ(engine->app().vSyncCount, 0);
  EXPECT_EQ(engine->app().targetFrameRate, 40);
  EXPECT_EQ(profile.getInt("xplevel"), 1);  // a fresh profile gets its first level here too
  // Unlike quality, sensitivity and volume, the name does go into the profile from here.
  b.GetInput("Marlow");
  EXPECT_EQ(profile.getString("name"), "Marlow");
  b.QuitYesbutton();
  EXPECT_TRUE(engine->app().quitRequested);
}

}  // namespace
