// The region level board: briefings and the region's title, the lock looks
// of the train-yard markers, stepping and jumping between levels, the
// rifle auto-selection, and the start with its experience, energy and tier
// checks.
#include <string>

#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "selection/LevelsHandler.h"
#include "selection/RegionLevels.h"

using game::LevelsHandler;
using menutest::MenuTest;

namespace {

// Builds a complete level board from generated JSON and drives LevelsHandler through its button
// methods, reading the result from texts, markers, panels and the profile. The region comes from
// the profile and the level from the static levelNumber, both set before the scene loads. A
// successful start spends energy, stores levelnumber, sets MainMenu::leveltoload and changes scene
// in the next frame; a refused one shows the error panel and stays. The static values survive a
// reload, so every opening sets its level again.
std::string markerList(const char* look) {
  std::string s = "[";
  // For "Locked" the list begins ["/Markers/L1/Locked", "/Markers/L2/Locked" and runs to L15; the
  // comma goes before each entry except the first.
  for (int n = 1; n <= 15; ++n) s += std::string(n > 1 ? ", " : "") + "\"/Markers/L" + std::to_string(n) + "/" + look + "\"";
  return s + "]";
}

// Makes the objects that markerList points to, so names and range must match in both. Every look
// starts inactive, which means an active one was switched on by the board. The enclosing brackets
// are left to the caller.
std::string markerObjects() {
  std::string s;
  for (int n = 1; n <= 15; ++n) {
    s += std::string(n > 1 ? "," : "") + R"({"name": "L)" + std::to_string(n) +
         R"(", "children": [{"name": "Selected", "active": false}, {"name": "Unlocked", "active": false}, {"name": "Locked", "active": false}]})";
  }
  return s;
}

// The raw string is interrupted wherever a generated marker list is spliced in. The backdrop
// fields do not match the object names: area69 is used for region 1, city for region 2, desert for
// region 3 and zombified for region 4.
std::string boardScene() {
  return R"({"objects": [
  {"name": "Board", "components": [{"type": "LevelsHandler",
     "area69": "/Backdrops/TrainYard", "city": "/Backdrops/Ship", "desert": "/Backdrops/Camp", "zombified": "/Backdrops/City",
     "numberOfLevels": "/Brief/Count", "missionText": "/Brief/Title", "descriptionText": "/Brief/Description",
     "mainObjective": "/Brief/Objective", "cashReward": "/Brief/Cash", "goldReward": "/Brief/Gold",
     "energyRequired": "/Brief/Energy", "xpRequired": "/Brief/Xp", "weaponRequired": "/Brief/Weapon",
     "regionTitleText": "/Brief/Region", "loadingImage": "/Loading/Spinner", "errorPanel": "/Error",
     "errorText": "/Error/Text", "loadingPanel": "/Loading", "nextButton": "/Start", "lockedImage": "/Brief/Lock",
     "region1Selected": )" + markerList("Selected") + R"(, "region1Unlocked": )" + markerList("Unlocked") + R"(,
     "region1Locked": )" + markerList("Locked") + R"(, "inAppPanel": "/Store", "getEnergyPanel": "/GetEnergy"}]},
  {"name": "Backdrops", "children": [{"name": "TrainYard"}, {"name": "Ship"}, {"name": "Camp"}, {"name": "City"}]},
  {"name": "Brief", "children": [
    {"name": "Count", "components": [{"type": "Text"}]}, {"name": "Title", "components": [{"type": "Text"}]},
    {"name": "Description", "components": [{"type": "Text"}]}, {"name": "Objective", "components": [{"type": "Text"}]},
    {"name": "Cash", "components": [{"type": "Text"}]}, {"name": "Gold", "components": [{"type": "Text"}]},
    {"name": "Energy", "components": [{"type": "Text"}]}, {"name": "Xp", "components": [{"type": "Text"}]},
    {"name": "Weapon", "components": [{"type": "Text"}]}, {"name": "Region", "components": [{"type": "Text"}]},
    {"name": "Lock", "active": false}]},
  {"name": "Markers", "children": [)" + markerObjects() + R"(]},
  {"name": "Start", "components": [{"type": "Button"}]},
  {"name": "Error", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "Store", "active": false}, {"name": "GetEnergy", "active": false},
  {"name": "Loading", "active": false, "children": [{"name": "Spinner"}]}]})";
}

class RegionBoard : public MenuTest {
 protected:
  void open(int region, int level, const std::string& sceneName = "Barracks") {
    // Region and level must be in place before the load, because the board picks them up when it
    // starts.
    profile.setInt("selectedregion", region);
    LevelsHandler::levelNumber = level;
    // The board sits at scene index 4, so a test that still finds 4 after pressing start knows
    // that no change of scene took place.
    load(boardScene(), 4, sceneName);
    frames(1);
  }
  LevelsHandler& board() { return comp<LevelsHandler>("/Board"); }
  // One letter per active look: "S", "U" or "L", and "" when none is on. Two looks at once would
  // show as two letters and fail the comparison.
  std::string marker(int n) {
    const std::string p = "/Markers/L" + std::to_string(n) + "/";
    return std::string(active(p + "Selected") ? "S" : "") + (active(p + "Unlocked") ? "U" : "") + (active(p + "Locked") ? "L" : "");
  }
  bool startable() { return comp<platform::Button>("/Start").interactable; }
};

TEST_F(RegionBoard, TheTrainYardOnAFreshProfileShowsLevelOneOpenAndTheRestLocked) {
  // Rifle 3 is set on purpose: level 1 belongs to tier 1, so the board has to change the choice to
  // rifle 1.
  profile.setInt("ingamesniper", 3);
  open(1, 1);
  EXPECT_EQ(text("/Brief/Region"), "TRAIN YARD");
  EXPECT_TRUE(active("/Backdrops/TrainYard"));
  EXPECT_FALSE(active("/Backdrops/Ship"));
  EXPECT_EQ(text("/Brief/Count"), "1 / 15");
  EXPECT_EQ(text("/Brief/Title"), "THE <color=orange>SNIPER</color>");
  EXPECT_EQ(text("/Brief/Description"),
            "A <color=orange>SNIPER</color> HAS BEEN SPOTTED ON A ROOFTOP <color=orange>SCOUTING THE AREA</color>, "
            "<color=orange>ELIMINATE HIM</color> BEFORE HE FIGUERS OUT WHERE ARE YOU !!!");
  EXPECT_EQ(text("/Brief/Objective"), "<color=orange>SHOOT THE SNIPER</color> BEFORE HE SEES YOU...");
  EXPECT_EQ(text("/Brief/Cash"), "1000");
  EXPECT_EQ(text("/Brief/Gold"), "100");
  EXPECT_EQ(text("/Brief/Weapon"), "TIER <color=orange>1</color> WEAPON");
  EXPECT_EQ(marker(1), "S");
  for (int n = 2; n <= 15; ++n) EXPECT_EQ(marker(n), "L") << n;
  EXPECT_TRUE(startable());
  EXPECT_FALSE(active("/Brief/Lock"));
  EXPECT_EQ(profile.getInt("ingamesniper"), 1);
}

TEST_F(RegionBoard, ALockedTrainYardLevelShowsTheLockAndCannotBeStarted) {
  open(1, 1);
  board().Level3Func();
  frames(1);
  EXPECT_EQ(text("/Brief/Count"), "3 / 15");
  EXPECT_TRUE(active("/Brief/Lock"));
  EXPECT_FALSE(startable());
  // The chosen level keeps its locked look instead of the selected one, while level 1, which has
  // been left, changes from selected to unlocked.
  EXPECT_EQ(marker(3), "L");
  EXPECT_EQ(marker(1), "U");
  // Writing the key is enough: in the train yard the lock is read again in the next frame, without
  // a reload or another press.
  profile.setInt("trainyard3", 1);
  frames(1);
  EXPECT_EQ(marker(3), "S");
  EXPECT_TRUE(startable());
  EXPECT_FALSE(active("/Brief/Lock"));
}

TEST_F(RegionBoard, EachLevelShowsItsLockedLookByItsOwnKeyAtBoardStart) {
  profile.setInt("trainyard10", 1);
  // Level 0 matches no marker, so none is selected. With its key set, marker 10 shows no look at
  // all.
  open(3, 0);  // the train-yard markers are set up whatever the region
  EXPECT_EQ(marker(10), "");
  EXPECT_EQ(marker(11), "L");
  EXPECT_EQ(marker(9), "L");
}

TEST_F(RegionBoard, EveryRegionHasItsTitleAndBackdrop) {
  struct Case {
    int region;
    const char* title;
    const char* backdrop;
  };
  const Case cases[] = {{1, "TRAIN YARD", "TrainYard"}, {2, "TONKA HEIGHTS", "Ship"},
                        {3, "PATGONIAN CAMP", "Camp"},  {4, "ABANDONED CITY", "City"}, {0, "", ""}};
  for (const Case& c : cases) {
    open(c.region, 1);
    EXPECT_EQ(text("/Brief/Region"), c.title) << c.region;
    // Region 0 has no backdrop of its own. All four are active in the scene file and nothing hides
    // them, so all four are expected to stay visible.
    for (const char* b : {"TrainYard", "Ship", "Camp", "City"})
      EXPECT_EQ(active(std::string("/Backdrops/") + b), *c.backdrop == 0 || std::string(b) == c.backdrop) << c.region << b;
  }
}

TEST_F(RegionBoard, StepsStopAtTheEndsAndLevelButtonsStayInsideTheRegion) {
  struct Case {
    int region, from;
    const char* action;
    int to;
    // The count text after the action; "" means that the board did not write it again.
    const char* count;
  };
  // A step past the last level stays there but writes the count again, while a step back from
  // level 1 writes nothing. A button beyond the region's end depends on the region: button 13
  // lands on level 10 in region 2, button 12 in region 3 does nothing.
  const Case cases[] = {
      {1, 15, "next", 15, "15 / 15"}, {1, 1, "previous", 1, ""},       {1, 7, "previous", 6, "6 / 15"},
      {2, 10, "next", 10, "10 / 10"}, {3, 8, "next", 9, "9 / 9"},      {3, 9, "next", 9, "9 / 9"},
      {2, 1, "button13", 10, "10 / 10"}, {3, 1, "button12", 1, ""},    {3, 1, "button9", 9, "9 / 9"},
      {1, 1, "button13", 13, "13 / 15"},
  };
  for (const Case& c : cases) {
    open(c.region, c.from);
    // Emptied so that a count left from the opening cannot pass for a new one.
    comp<platform::Text>("/Brief/Count").text = "";
    const std::string a = c.action;
    if (a == "next") board().LevelNextButton();
    if (a == "previous") board().LevelPreviousButton();
    if (a == "button13") board().Level13Func();
    if (a == "button12") board().Level12Func();
    if (a == "button9") board().Level9Func();
    EXPECT_EQ(LevelsHandler::levelNumber, c.to) << c.region << " " << a << " from " << c.from;
    EXPECT_EQ(text("/Brief/Count"), c.count) << c.region << " " << a << " from " << c.from;
  }
}

TEST_F(RegionBoard, TheRifleFollowsTheLevelsTierWhereItIsOwned) {
  struct Case {
    // gun2 and gun3 say whether those rifles are owned; before and after are the rifle carried.
    int level, gun2, gun3, before, after;
  };
  // Levels 0 and 4 bring back rifle 1, and level 5 leaves the choice alone. Level 7 picks rifle 2
  // and level 12 rifle 3, each only if owned; otherwise the rifle stays. Region 2 is used
  // throughout, and even level 20, past its ten levels, follows the rule.
  const Case cases[] = {
      {0, 1, 1, 3, 1}, {4, 1, 1, 3, 1}, {5, 1, 1, 3, 3}, {7, 1, 0, 1, 2}, {7, 0, 1, 1, 1},
      {12, 0, 1, 1, 3}, {12, 1, 0, 1, 1}, {20, 0, 1, 2, 3},
  };
  for (const Case& c : cases) {
    profile.setInt("gun2", c.gun2);
    profile.setInt("gun3", c.gun3);
    profile.setInt("ingamesniper", c.before);
    open(2, c.level);
    EXPECT_EQ(profile.getInt("ingamesniper"), c.after) << "level " << c.level;
  }
}

TEST_F(RegionBoard, StartingChecksExperienceAndEnergyThenTheTierAndSpendsOnlyOnSuccess) {
  const std::string combined = LevelsHandler::kRequirementsMessage;
  struct Case {
    const char* what;
    int region, level, xplevel, energy, gun2, gun3, sniper;
    const char* message;  // "" for a start
    int energyAfter;
  };
  // Experience and energy share one message and are checked first. The tier rows have enough of
  // both, so only the rifle can stop them, and a refused start leaves the energy as it was.
  const Case cases[] = {
      {"train yard 3 at level 1", 1, 3, 1, 10, 0, 0, 1, LevelsHandler::kRequirementsMessage, 10},
      {"train yard 1 with 1 energy", 1, 1, 5, 1, 0, 0, 1, LevelsHandler::kRequirementsMessage, 1},
      {"train yard 12 without rifle 3", 1, 12, 5, 5, 1, 0, 1,
       "YOU MUST SELECT <color=orange>TIER 3 WEAPON</color> TO PLAY THIS MISSION !!!", 5},
      {"train yard 7 without rifle 2", 1, 7, 5, 5, 0, 0, 1,
       "YOU MUST SELECT <color=orange>TIER 2 WEAPON</color> TO PLAY THIS MISSION !!!", 5},
      {"train yard 2 carrying rifle 2", 1, 5, 5, 5, 1, 0, 2,
       "YOU MUST SELECT <color=orange>TIER 1 WEAPON</color> TO PLAY THIS MISSION !!!", 5},
      // The ship shows tier 2 but its start asks the tier of the level number.
      {"ship 2", 2, 2, 4, 1, 0, 0, 1, "", 0},
      {"ship 3 asks level 2 though it shows 4", 2, 3, 2, 1, 0, 0, 1, "", 0},
      {"ship 5 at level 4", 2, 5, 4, 5, 0, 0, 1, LevelsHandler::kRequirementsMessage, 5},
      {"camp 4 costs 1 though it shows 3", 3, 4, 6, 1, 0, 0, 1, "", 0},
  };
  for (const Case& c : cases) {
    // Removes levelnumber and the energy of the round before, so a refused start reads 0 below.
    profile.deleteAll();
    profile.setInt("xplevel", c.xplevel);
    profile.setInt("energy", c.energy);
    profile.setInt("gun2", c.gun2);
    profile.setInt("gun3", c.gun3);
    profile.setInt("ingamesniper", c.sniper);
    open(c.region, 1);
    // Show the level as the player does, so its requirements are read.
    for (int n = 1; n < c.level; ++n) board().LevelNextButton();
    profile.setInt("ingamesniper", c.sniper);  // whatever the auto-selection chose
    board().NextButton();
    // An empty message in the table stands for a start that succeeds.
    const bool started = *c.message == 0;
    EXPECT_EQ(active("/Error"), !started) << c.what;
    if (!started) {
      EXPECT_EQ(text("/Error/Text"), c.message) << c.what;
    }
    EXPECT_EQ(profile.getInt("energy"), c.energyAfter) << c.what;
    EXPECT_EQ(profile.getInt("levelnumber"), started ? c.level : 0) << c.what;
    frames(1);
    // A ship or destroyed-city start goes through the loading screen to its level scene.
    EXPECT_EQ(engine->scene()->index(), started ? 3 : 4) << c.what;
    if (started) {
      // The started rows are all in region 2 or 3, so two targets are enough: 7 for region 2 and 8
      // for region 3.
      EXPECT_EQ(game::MainMenu::leveltoload, c.region == 2 ? 7 : 8) << c.what;
    }
  }
}

TEST_F(RegionBoard, ATrainYardStartSpendsTheEnergyAndHandsOverToTheStationScenes) {
  profile.setInt("xplevel", 2);
  profile.setInt("energy", 5);
  // Owning rifle 2 lets the opening select it for level 7, and that choice then passes the tier
  // check.
  profile.setInt("gun2", 1);
  open(1, 7);
  EXPECT_EQ(profile.getInt("ingamesniper"), 2);
  board().NextButton();
  // Level 7 costs 2 energy: 5 - 2 = 3.
  EXPECT_EQ(profile.getInt("energy"), 3);
  EXPECT_EQ(profile.getInt("levelnumber"), 7);
  EXPECT_EQ(game::MainMenu::leveltoload, 6);
  frames(1);
  // The train yard goes by way of scene 5, not the loading scene 3 used by the other regions.
  EXPECT_EQ(engine->scene()->index(), 5);
}

TEST_F(RegionBoard, TheErrorStaysUntilClosedAndThePanelsOpenAndClose) {
  open(1, 3);
  // The profile has neither experience nor energy for level 3, so this brings up the error. The
  // extra frames show that it does not close by itself.
  board().NextButton();
  frames(10);
  EXPECT_TRUE(active("/Error"));
  board().CloseError();
  EXPECT_FALSE(active("/Error"));
  board().InAppButton();
  EXPECT_TRUE(active("/Store"));
  board().CloseInappButton();
  EXPECT_FALSE(active("/Store"));
  board().GetEnergyButton();
  EXPECT_TRUE(active("/GetEnergy"));
  board().CloseGetEnergyButton();
  EXPECT_FALSE(active("/GetEnergy"));
}

TEST_F(RegionBoard, BackShowsTheLoadingOverlayAndAsksForSceneTwo) {
  open(2, 6);
  board().backbutton();
  // Leaving the board forgets the chosen level 6 and goes back to level 1.
  EXPECT_EQ(LevelsHandler::levelNumber, 1);
  EXPECT_EQ(game::MainMenu::leveltoload, 2);
  EXPECT_TRUE(active("/Loading"));
  EXPECT_TRUE(active("/Loading/Spinner"));
}

TEST_F(RegionBoard, InTheStationSceneTheTrainYardBriefingShowsOnTheFirstFrame) {
  // The objects are the same as before; only the scene name differs, and the board behaves
  // differently because of it.
  open(1, 4, "Station");
  EXPECT_EQ(text("/Brief/Title"), "THROUGH <color=orange>THE HOLE</color>");
  EXPECT_EQ(text("/Brief/Weapon"), "CTIER <color=orange>1</color> WEAPON");
  // Emptied to see whether another frame writes it again.
  comp<platform::Text>("/Brief/Title").text = "";
  frames(1);
  EXPECT_EQ(text("/Brief/Title"), "");  // once only
}

TEST_F(RegionBoard, TheDestroyedCityLocksItsShownLevelOnceAtStart) {
  // No unlock key has been set for level 2, so the opening locks it.
  open(3, 2);
  EXPECT_TRUE(active("/Brief/Lock"));
  EXPECT_FALSE(startable());
  EXPECT_EQ(text("/Brief/Title"), "");  // its briefing waits for a level to be chosen
  board().Level1Func();
  // The briefing shows 2 while the board charges 1. The displayed number is a separate value, so
  // changing one does not change the other.
  EXPECT_EQ(text("/Brief/Energy"), "2");
  EXPECT_EQ(board().energyCost(), 1);
  frames(1);
  EXPECT_TRUE(active("/Brief/Lock"));  // not refreshed every frame outside the train yard
}

TEST_F(RegionBoard, TheTablesHoldEveryLevelOfEveryRegionWithItsUnlockKey) {
  struct Case {
    int region, levels;
    const char* key;
  };
  const Case cases[] = {{1, 15, "trainyard"}, {2, 10, "ship"}, {3, 9, "zombie"}};
  for (const Case& c : cases) {
    // Level 1 has no key because it is open from the start; code that looks up keys must allow for
    // the empty string.
    EXPECT_EQ(game::RegionLevels::unlockKey(c.region, 1), "");
    // The key is the region's prefix followed by the level number, for example trainyard15, ship10
    // and zombie9.
    EXPECT_EQ(game::RegionLevels::unlockKey(c.region, c.levels), c.key + std::to_string(c.levels));
    for (int n = 1; n <= c.levels; ++n) {
      const game::RegionLevel* l = game::RegionLevels::level(c.region, n);
      // An ASSERT, because the next lines read through the pointer.
      ASSERT_NE(l, nullptr) << c.region << "/" << n;
      const std::string d = l->description;
      // The ending and the colour tag catch a description that was cut short or left without its
      // highlight.
      EXPECT_TRUE(d.ends_with("!!!") || d.ends_with("...")) << c.region << "/" << n;
      EXPECT_NE(d.find("<color=orange>"), std::string::npos) << c.region << "/" << n;
    }
    // One level past the end gives null rather than the last level, so a caller has to check
    // before using the result.
    EXPECT_EQ(game::RegionLevels::level(c.region, c.levels + 1), nullptr);
  }
}

}  // namespace
