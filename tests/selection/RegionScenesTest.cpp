// The barracks and the train-yard scenes as their files wire them: the map
// picks a region and opens its board on level 1, a train-yard start goes to
// the hand-over scene with the level's briefing and on to the level scene,
// whose back returns to the board.
#include <memory>

#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "mission/General.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/LevelsHandler.h"

using game::LevelsHandler;
using menutest::MenuTest;

namespace {

class RegionScenes : public MenuTest {
 protected:
  // These tests play on the game's own scene files.
  RegionScenes() : MenuTest(menutest::sceneDir()) {}
};

TEST_F(RegionScenes, ATrainYardLevelRunsFromTheMapThroughTheHandOverToTheLevelScene) {
  profile.setInt("xplevel", 2);
  profile.setInt("firstenergy", 1);
  profile.setInt("energy", 6);
  profile.setString("energyTime", stamp(0));
  profile.setInt("gun2", 1);
  profile.setInt("trainyard7", 1);
  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/TrainYard");
  EXPECT_EQ(profile.getInt("selectedregion"), 1);
  ASSERT_TRUE(active("/Canvas/Board"));
  EXPECT_EQ(text("/Canvas/Board/Top/Region"), "TRAIN YARD");
  EXPECT_EQ(text("/Canvas/Board/Brief/Count"), "1 / 15");
  EXPECT_EQ(text("/Canvas/Board/Top/Energy"), "6 / 10");
  press("/Canvas/Board/Markers/L7");
  frames(1);
  EXPECT_TRUE(active("/Canvas/Board/Markers/L7/Selected"));
  EXPECT_EQ(text("/Canvas/Board/Side/Weapon"), "TIER <color=orange>2</color> WEAPON");
  press("/Canvas/Board/Start");
  frames(1);
  EXPECT_EQ(profile.getInt("energy"), 4);
  ASSERT_EQ(engine->scene()->index(), 5);
  frames(1);
  EXPECT_EQ(text("/Canvas/Card/Title"), "<color=orange>BOMBS</color> ON <color=orange>WHEELS</color>");
  EXPECT_EQ(text("/Canvas/Card/Count"), "7 / 15");
  press("/Canvas/Go");
  for (int i = 0; i < 20 && engine->scene()->index() != 6; ++i) frames(1);
  ASSERT_EQ(engine->scene()->index(), 6);
  frames(1);
  EXPECT_TRUE(active("/Levels/TrainYardLevel7"));
  EXPECT_FALSE(active("/Levels/TrainYardLevel8"));
  // Back from the level leads to the board of its region, not to the map.
  comp<game::General>("/General").end.MainMenuFunction();
  for (int i = 0; i < 20 && engine->scene()->index() != 4; ++i) frames(1);
  ASSERT_EQ(engine->scene()->index(), 4);
  frames(3);
  EXPECT_TRUE(active("/Canvas/Board"));
  EXPECT_FALSE(active("/Canvas/MapPanel"));
  EXPECT_EQ(text("/Canvas/Board/Top/Region"), "TRAIN YARD");
}

TEST_F(RegionScenes, ALockedLevelCannotBeStartedAndTheRequirementsShowTheirMessage) {
  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/TrainYard");
  press("/Canvas/Board/Markers/L3");
  frames(1);
  EXPECT_FALSE(comp<platform::Button>("/Canvas/Board/Start").interactable);
  EXPECT_TRUE(active("/Canvas/Board/Brief/Lock"));
  press("/Canvas/Board/Markers/L1");
  frames(1);
  // The board's top bar has raised the fresh profile to level 1 of
  // experience, enough for level 1; one unit of energy is not.
  ASSERT_EQ(profile.getInt("xplevel"), 1);
  profile.setInt("energy", 1);
  press("/Canvas/Board/Start");
  EXPECT_EQ(profile.getInt("energy"), 1);
  EXPECT_TRUE(active("/Canvas/Board/Error"));
  EXPECT_EQ(text("/Canvas/Board/Error/Text"), LevelsHandler::kRequirementsMessage);
  press("/Canvas/Board/Error/Ok");
  EXPECT_FALSE(active("/Canvas/Board/Error"));
  press("/Canvas/Board/Top/StoreButton");
  EXPECT_TRUE(active("/Canvas/Board/Store"));
  press("/Canvas/Board/Store/GoldTab");
  EXPECT_TRUE(active("/Canvas/Board/Store/GoldPage"));
  press("/Canvas/Board/Store/Close");
  EXPECT_FALSE(active("/Canvas/Board/Store"));
  press("/Canvas/Board/Top/MapButton");
  frames(1);
  EXPECT_TRUE(active("/Canvas/MapPanel"));
}

TEST_F(RegionScenes, TheShipBoardStepsThroughItsTenLevels) {
  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/Ship");
  EXPECT_EQ(text("/Canvas/Board/Top/Region"), "TONKA HEIGHTS");
  for (int i = 0; i < 12; ++i) press("/Canvas/Board/Brief/Next");
  EXPECT_EQ(text("/Canvas/Board/Brief/Count"), "10 / 10");
  EXPECT_EQ(text("/Canvas/Board/Brief/Title"), "<color=orange>BOOOOOM</color> !!!");
  press("/Canvas/Board/Brief/Previous");
  EXPECT_EQ(LevelsHandler::levelNumber, 9);
}

// The board carries the top bar: the player's level, experience and
// balances, and the get-energy panel sells two units per purchase.
TEST_F(RegionScenes, TheBoardShowsThePlayerAndSellsEnergyThroughItsTopBar) {
  profile.setInt("firstenergy", 1);
  profile.setString("energyTime", stamp(0));
  profile.setInt("xp", 10);
  profile.setInt("cash", 2000);
  profile.setInt("gold", 300);
  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/TrainYard");
  EXPECT_EQ(profile.getInt("xplevel"), 1);  // a fresh profile's first menu frame
  frames(1);
  EXPECT_EQ(text("/Canvas/Board/Player/Level"), "Level 1");
  EXPECT_FLOAT_EQ(comp<platform::Image>("/Canvas/Board/Player/XpBack/Xp").fillAmount, 0.5f);
  EXPECT_EQ(text("/Canvas/Board/Player/Gold"), "300");
  EXPECT_EQ(text("/Canvas/Board/Player/Cash"), "2000");
  press("/Canvas/Board/Top/GetEnergy");
  ASSERT_TRUE(active("/Canvas/Board/GetEnergy"));
  const struct {
    const char* button;
    int cash, gold;
  } purchases[] = {{"/Canvas/Board/GetEnergy/BuyCash", 500, 300}, {"/Canvas/Board/GetEnergy/BuyGold", 500, 100}};
  for (const auto& p : purchases) {
    profile.setInt("energy", 7);
    press(p.button);
    EXPECT_EQ(profile.getInt("energy"), 9) << p.button;
    EXPECT_EQ(profile.getInt("cash"), p.cash) << p.button;
    EXPECT_EQ(profile.getInt("gold"), p.gold) << p.button;
    EXPECT_EQ(text("/Canvas/Board/Player/Cash"), std::to_string(p.cash)) << p.button;
  }
}

}  // namespace
