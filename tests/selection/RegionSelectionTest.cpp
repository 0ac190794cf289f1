// The chapter mission board: preselection from "nextmission", locks from the
// mission keys, the briefing and tints of the selected tile, the one scroll
// on opening, and the start button's energy check and route.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "selection/RegionSelection.h"

namespace {

using game::RegionSelection;
using menutest::MenuTest;

// Builds the test scene as JSON text. The board's fields are wired by object path, and tiles 1 to
// 30 come from one loop, so that "missionN" and "lockN" name the objects generated for the same N,
// such as "/List/Tile7/Lock" for "lock7".
std::string boardScene() {
  // This text leaves the component's object open: the loop appends the tile and lock fields to it,
  // and the brace after the loop closes it.
  std::string board = R"({"type": "RegionSelection", "missionName": "/Brief/Name", "missionDetails": "/Brief/Details",
    "mainObjective": "/Brief/Objective", "cashReward": "/Brief/Cash", "goldReward": "/Brief/Gold",
    "energyRequired": "/Brief/Energy", "weaponRequired": "/Brief/Weapon", "startMissionButton": "/Start",
    "chutiyapa": "/List/Scroll", "noEnergyPanel": "/NoEnergy", "loadingPanel": "/Loading",
    "loadingImge": "/Loading/Spinner", "mainObject": "/Main", "levelsObject": "/Board")";
  std::string tiles;
  for (int n = 1; n <= 30; ++n) {
    const std::string id = std::to_string(n);
    board += ", \"mission" + id + "\": \"/List/Tile" + id + "\"";
    // Tile 1 gets neither a lock field nor a Lock child, so locked() may be asked about tiles 2 to
    // 30 only.
    if (n >= 2) board += ", \"lock" + id + "\": \"/List/Tile" + id + "/Lock\"";
    // The comma goes before each tile but the first, because JSON allows none after the last
    // element.
    tiles += std::string(n > 1 ? "," : "") + "{\"name\": \"Tile" + id + "\", \"components\": [{\"type\": \"Image\"}]" +
             (n >= 2 ? ", \"children\": [{\"name\": \"Lock\", \"active\": false}]" : "") + "}";
  }
  board += "}";
  // The start button begins disabled and the locks begin hidden, so a test that finds them
  // otherwise knows that the board changed them.
  return R"({"objects": [
    {"name": "Main", "active": false},
    {"name": "Board", "components": [)" + board + R"(]},
    {"name": "Brief", "children": [
      {"name": "Name", "components": [{"type": "Text"}]}, {"name": "Details", "components": [{"type": "Text"}]},
      {"name": "Objective", "components": [{"type": "Text"}]}, {"name": "Cash", "components": [{"type": "Text"}]},
      {"name": "Gold", "components": [{"type": "Text"}]}, {"name": "Energy", "components": [{"type": "Text"}]},
      {"name": "Weapon", "components": [{"type": "Text"}]}]},
    {"name": "Start", "components": [{"type": "Button", "interactable": false}]},
    {"name": "List", "children": [{"name": "Scroll", "components": [{"type": "Scrollbar"}]}, )" +
         tiles + R"(]},
    {"name": "NoEnergy", "active": false},
    {"name": "Loading", "active": false, "children": [{"name": "Spinner"}]}]})";
}

class Board : public MenuTest {
 protected:
  // Stores 1 under the keys from mission2 to the given number. Higher keys are left as they are,
  // so a smaller number in a later call locks nothing again.
  void unlockUpTo(int last) {
    for (int n = 2; n <= last; ++n) profile.setInt("mission" + std::to_string(n), 1);
  }
  // The key must be stored before the scene loads, because the board takes its first selection
  // from it on opening. The frame then lets the board fill in its briefing, locks and tints.
  void open(int nextmission) {
    profile.setInt("nextmission", nextmission);
    load(boardScene());
    frames(1);
  }
  RegionSelection& board() { return comp<RegionSelection>("/Board"); }
  bool locked(int n) { return active("/List/Tile" + std::to_string(n) + "/Lock"); }
  bool startable() { return comp<platform::Button>("/Start").interactable; }
  float scroll() { return comp<platform::Scrollbar>("/List/Scroll").value; }
  platform::Vec4 tint(int n) { return comp<platform::Image>("/List/Tile" + std::to_string(n)).color; }
};

TEST_F(Board, AFreshProfileOpensOnMissionOne) {
  // Starts from a value other than 1, so that the check below proves that opening wrote the key.
  profile.setInt("currentmission", 9);
  open(1);
  EXPECT_EQ(RegionSelection::selectedMission, 1);
  EXPECT_EQ(profile.getInt("currentmission"), 1);
  EXPECT_EQ(text("/Brief/Name"), "LAST CALL");
  EXPECT_EQ(text("/Brief/Details"), "A Terrorist Is On The Phone Planning The Next Target, Eliminate Him...");
  EXPECT_EQ(text("/Brief/Objective"), "Kill The <color=orange>Terrorist On Phone</color>");
  EXPECT_EQ(text("/Brief/Cash"), "500");
  EXPECT_EQ(text("/Brief/Gold"), "50");
  EXPECT_EQ(text("/Brief/Energy"), "1");
  EXPECT_EQ(text("/Brief/Weapon"), "Tier 2 Weapon Required");
  for (int n = 2; n <= 30; ++n) EXPECT_TRUE(locked(n)) << n;
  EXPECT_TRUE(startable());
  EXPECT_FLOAT_EQ(scroll(), 0.0f);
  EXPECT_EQ(tint(1), platform::Vec4(1, 1, 1, 1));
  // Colour channels run from 0 to 1, so a grey of 150 out of 255 is about 0.588.
  const float grey = 150.0f / 255.0f;
  for (int n = 2; n <= 30; ++n) EXPECT_EQ(tint(n), platform::Vec4(grey, grey, grey, 1)) << n;
}

TEST_F(Board, OpensOnTheNextMissionAtItsScrollPosition) {
  struct Case {
    int next;
    float scroll;
    const char* title;
  } cases[] = {{17, 0.556f, "SNIPER OUTPOST"}, {20, 0.637f, "LAST CALL PART 2"}, {30, 1.0f, "THE BOSS"},
               {4, 0.037f, "BOILER BOMB"}};
  // The last case goes back to mission 4 while the keys up to 30 are still set from the case
  // before. It shows that the selection follows "nextmission" and not the highest unlocked
  // mission.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    unlockUpTo(c.next);
    profile.setInt("currentmission", 0);
    open(c.next);
    EXPECT_EQ(RegionSelection::selectedMission, c.next);
    EXPECT_EQ(profile.getInt("currentmission"), 0);  // only mission 1 writes it on opening
    EXPECT_EQ(text("/Brief/Name"), c.title);
    EXPECT_FLOAT_EQ(scroll(), c.scroll);
    EXPECT_FALSE(locked(c.next));
    EXPECT_TRUE(startable());
  }
}

TEST_F(Board, LocksFollowTheMissionKeysEveryFrame) {
  open(1);
  struct Case {
    int value;
    bool locked;
  } cases[] = {{1, false}, {0, true}, {2, true}, {-1, true}};
  // Just the value 1 unlocks. The cases 2 and -1 would fail if the board took any non-zero or any
  // positive value as unlocked.
  for (const Case& c : cases) {
    profile.setInt("mission12", c.value);
    frames(1);
    EXPECT_EQ(locked(12), c.locked) << c.value;
  }
}

TEST_F(Board, ALockedMissionIsBriefedButCannotStart) {
  // Makes mission 5 the first locked one.
  unlockUpTo(4);
  open(1);
  board().Mission05();
  frames(1);
  EXPECT_EQ(profile.getInt("currentmission"), 5);
  EXPECT_EQ(text("/Brief/Name"), "PICKPOCKET");
  EXPECT_EQ(text("/Brief/Details"),
            "A PickPocket Stole Something From Civilians, He Is Running Away, Shoot Him Before He Escapes...");
  EXPECT_TRUE(locked(5));
  EXPECT_FALSE(startable());
  // Returning to an unlocked mission must enable the button again, so its state follows the
  // selection and does not stick.
  board().Mission01();
  frames(1);
  EXPECT_TRUE(startable());
}

TEST_F(Board, LaterSelectionsDoNotMoveTheList) {
  unlockUpTo(30);
  open(1);
  // Mission 28 lies far down the list, so a scroll that followed the selection would leave 0, the
  // position that opening on mission 1 has set.
  board().Mission28();
  frames(2);
  EXPECT_FLOAT_EQ(scroll(), 0.0f);
  EXPECT_EQ(tint(28), platform::Vec4(1, 1, 1, 1));
  EXPECT_NE(tint(1), platform::Vec4(1, 1, 1, 1));
}

TEST_F(Board, EveryTileOperationSelectsItsMission) {
  open(1);
  for (int n = 1; n <= 30; ++n) {
    char name[16];
    // Pads to two digits: 1 gives "Mission01" and 30 gives "Mission30", nine characters and the
    // terminator, which fit the buffer.
    std::snprintf(name, sizeof name, "Mission%02d", n);
    // Finds the operation by its name at run time, so a missing one shows up as null and must stop
    // the test before the call.
    const platform::OperationInfo* op = board().type().operation(name);
    ASSERT_NE(op, nullptr) << name;
    op->call(board(), "");
    // No frame runs between the call and these checks: the operation itself stores the selection,
    // even for the missions that are still locked here.
    EXPECT_EQ(RegionSelection::selectedMission, n);
    EXPECT_EQ(profile.getInt("currentmission"), n);
  }
}

TEST_F(Board, StartNeedsOneUnitOfEnergy) {
  open(1);
  profile.setInt("energy", 0);
  board().StartMissionButton();
  EXPECT_TRUE(active("/NoEnergy"));
  EXPECT_EQ(profile.getInt("energy"), 0);
  EXPECT_EQ(game::MainMenu::leveltoload, 0);
  // Leaves time for a scene change to happen, which an accepted start completes within two frames.
  frames(5);
  EXPECT_EQ(scene().name(), "test");
  board().EnergyBack();
  EXPECT_FALSE(active("/NoEnergy"));
}

TEST_F(Board, StartSpendsOneUnitAndGoesToSceneOne) {
  for (int mission : {1, 2, 17, 30}) {
    SCOPED_TRACE(mission);
    unlockUpTo(30);
    open(mission);
    // Exactly the price of a start, the smallest amount that is accepted.
    profile.setInt("energy", 1);
    // A marker and not a time, so any rewrite of the key by the start would show.
    profile.setString("energyTime", "kept");
    // The field is static and keeps the 2 of the previous pass; clearing it makes the check below
    // see this pass's write.
    game::MainMenu::leveltoload = 0;
    board().StartMissionButton();
    EXPECT_EQ(profile.getInt("energy"), 0);
    EXPECT_EQ(profile.getString("energyTime"), "kept");
    EXPECT_EQ(game::MainMenu::leveltoload, 2);
    EXPECT_TRUE(active("/Loading"));
    EXPECT_TRUE(active("/Loading/Spinner"));
    // The scene changes on the second frame, so the loading panel has one frame on screen. The
    // scene entered has index 1, while leveltoload holds 2.
    frames(1);
    EXPECT_EQ(scene().name(), "test");
    frames(1);
    EXPECT_EQ(scene().index(), 1);
  }
}

TEST_F(Board, OpeningAndBackRemoveTheBanner) {
  adverts.showBanner({"defaultBanner"});
  // Opening must set a stopped clock running again.
  engine->time().timeScale = 0.0f;
  open(1);
  EXPECT_FALSE(adverts.bannerVisible("defaultBanner"));
  EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
  // Opening has removed the banner, so it is shown again to give the back button one to remove.
  adverts.showBanner({"defaultBanner"});
  board().Backbutton();
  EXPECT_FALSE(adverts.bannerVisible("defaultBanner"));
  EXPECT_TRUE(active("/Main"));
  EXPECT_FALSE(active("/Board"));
}

TEST_F(Board, AnUnknownSelectionShowsNothingNew) {
  open(1);
  frames(1);
  // One past the last mission, so no briefing matches and the texts and button state of mission 1
  // stay.
  RegionSelection::selectedMission = 31;
  profile.setInt("mission2", 0);
  frames(1);
  EXPECT_EQ(text("/Brief/Name"), "LAST CALL");
  EXPECT_TRUE(startable());
}

}  // namespace
