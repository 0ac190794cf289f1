// The front end's scene files: the main menu's board is wired tile by tile,
// and the routes between the menu, the hand-over scene, the loading scene
// and the mission scene arrive where they should.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "selection/RegionSelection.h"
#include "selection/TileListScroller.h"

namespace {

using game::MainMenu;
using game::RegionSelection;
using menutest::MenuTest;

// Runs on the project's own scene files, so object paths, button bindings and scene indices in
// these tests have to match that folder.
class MenuScenes : public MenuTest {
 protected:
  MenuScenes() : MenuTest(menutest::sceneDir()) {}
  void openMenu() {
    // Stored before the scene loads, so the menu's first frame already finds it; a profile value
    // that a test wants seen at the start has to be set before openMenu() as well.
    profile.setInt("init", 1);
    engine->loadSceneNow(0);
    frames(1);
  }
};

TEST_F(MenuScenes, EveryBoardTilePicksItsOwnMission) {
  openMenu();
  RegionSelection& board = comp<RegionSelection>("/Canvas/Board");
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    platform::Image* tile = board.tile(n);
    ASSERT_NE(tile, nullptr);
    platform::Button* button = tile->object().getComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    char op[16];
    // Operation names carry two digits: tile 7 is bound to "Mission07", tile 30 to "Mission30".
    std::snprintf(op, sizeof op, "Mission%02d", n);
    bool bound = false;
    // A button may hold several bindings; one match is enough, whatever the others do.
    for (const platform::ButtonBinding& b : button->onClick) bound = bound || b.operation == op;
    EXPECT_TRUE(bound);
    // Locks are checked from tile 2 on. Each has to hang under its own tile, so a lock wired to a
    // neighbour's tile fails.
    if (n >= 2) {
      ASSERT_NE(board.lock(n), nullptr);
      EXPECT_EQ(board.lock(n)->parent(), &tile->object());
    }
  }
}

TEST_F(MenuScenes, TheListShowsTheRowsAroundTheScrolledPosition) {
  // With mission 30 next, opening the board has to bring the end of the list into view, which
  // leaves Tile1 switched off.
  profile.setInt("nextmission", 30);
  openMenu();
  comp<MainMenu>("/MainMenu").PlayFunction();
  frames(2);
  EXPECT_TRUE(active("/Canvas/Board/List/Content/Tile30"));
  EXPECT_FALSE(active("/Canvas/Board/List/Content/Tile1"));
  const game::TileListScroller& list = comp<game::TileListScroller>("/Canvas/Board");
  for (float value : {0.0f, 0.37f, 1.0f}) {
    const float offset = list.offsetFor(value, 30);
    int shown = 0;
    // Rows count from 0 here, while the tiles count from 1. Both ends and a position between them
    // must show four or five rows.
    for (int row = 0; row < 30; ++row) shown += list.rowVisible(row, offset) ? 1 : 0;
    EXPECT_GE(shown, 4) << value;
    EXPECT_LE(shown, 5) << value;
  }
}

TEST_F(MenuScenes, AMissionStartReachesTheMissionScene) {
  profile.setInt("nextmission", 1);
  openMenu();
  // Set after the menu's first frame, so nothing done there can alter the 3 from which the start
  // takes one, leaving 2.
  profile.setInt("energy", 3);
  comp<MainMenu>("/MainMenu").PlayFunction();
  frames(1);
  ASSERT_TRUE(comp<platform::Button>("/Canvas/Board/Start").press());
  // The hand-over scene is current after two frames, the loading scene after the third, and the
  // mission scene within three more.
  frames(2);
  EXPECT_EQ(scene().index(), 1);
  frames(1);
  EXPECT_EQ(scene().name(), "loading");
  frames(3);
  EXPECT_EQ(scene().index(), 2);
  EXPECT_EQ(profile.getInt("energy"), 2);
  EXPECT_TRUE(engine->fatalError().empty());
}

TEST_F(MenuScenes, TheArmoryButtonStaysOnSceneOne) {
  openMenu();
  comp<platform::Button>("/Canvas/Home/Buttons/Armory").press();
  // Far more frames than the three in which a mission start moves on to the loading scene, so a
  // wrong onward route would show.
  frames(30);
  EXPECT_EQ(scene().index(), 1);
  EXPECT_TRUE(active("/Catalogue"));
}

TEST_F(MenuScenes, TheLoadingSceneFileLoadsTheRequestedScene) {
  // The loading scene takes its destination from this static, so the test can ask for the menu
  // without going through it.
  MainMenu::leveltoload = 0;
  engine->loadSceneNow("loading");
  frames(4);
  EXPECT_EQ(scene().index(), 0);
  EXPECT_TRUE(engine->fatalError().empty());
}

TEST_F(MenuScenes, TheExitPanelQuitsOnYes) {
  openMenu();
  comp<platform::Button>("/Canvas/Home/Exit").press();
  frames(20);
  comp<platform::Button>("/Canvas/Exit/Box/Yes").press();
  // Checked without running a frame: the press itself has to raise the request.
  EXPECT_TRUE(engine->app().quitRequested);
}

}  // namespace

namespace {

// The settings' name field: pressed, typed into and ended with return, it
// stores the name through the menu's own operation; the next visit of the
// menu opens the field on that name, not on its empty prompt.
TEST_F(MenuScenes, TheNameTypedInTheSettingsIsStored) {
  openMenu();
  press("/Canvas/Home/Buttons/Settings", 30);
  press("/Canvas/Settings/Box/Name");
  engine->input().typeText("Mira");
  frames(1);
  EXPECT_EQ(text("/Canvas/Settings/Box/Name/Label"), "Mira_");
  EXPECT_FALSE(profile.hasKey("name"));
  engine->input().pressKey("return");
  frames(1);
  EXPECT_EQ(profile.getString("name"), "Mira");
  EXPECT_EQ(text("/Canvas/Settings/Box/Name/Label"), "Mira");

  openMenu();
  press("/Canvas/Home/Buttons/Settings", 30);
  EXPECT_EQ(text("/Canvas/Settings/Box/Name/Label"), "Mira");
  press("/Canvas/Settings/Box/Name");
  engine->input().pressKey("backspace");
  frames(1);
  EXPECT_EQ(text("/Canvas/Settings/Box/Name/Label"), "Mir_") << "the stored name is edited, not retyped";
}

// The bullet camera's skip switch is in the menu's settings as in a
// mission's: it reads and flips the same profile key, a missing key on, and
// names a tap rather than a click while the player uses a touch screen.
// The 3D view's resolution steps through its choices, is kept in the
// profile (the console reads it as "pref renderscale") and reaches the
// engine's render scale; a stored value that is no choice reads as automatic.
TEST_F(MenuScenes, TheSettingsStepTheThreeDResolution) {
  openMenu();
  press("/Canvas/Home/Buttons/Settings", 30);
  const std::string choice = "/Canvas/Settings/Box/ResolutionChoice";
  EXPECT_FALSE(profile.hasKey("renderscale"));
  EXPECT_EQ(text(choice + "/Label"), "AUTOMATIC");
  EXPECT_EQ(engine->app().renderScale, 0.0f);
  struct Step {
    int stored;
    const char* shown;
    float scale;
  };
  for (const Step& s : {Step{100, "FULL", 1.0f}, Step{75, "THREE QUARTERS", 0.75f}, Step{50, "HALF", 0.5f},
                        Step{0, "AUTOMATIC", 0.0f}}) {
    press(choice);
    frames(1);
    EXPECT_EQ(profile.getInt("renderscale"), s.stored) << s.shown;
    EXPECT_EQ(text(choice + "/Label"), s.shown);
    EXPECT_EQ(engine->app().renderScale, s.scale) << s.shown;
  }
  // Set from the console: any percentage from 25 is taken, the rest is automatic.
  for (const Step& s : {Step{33, "CUSTOM", 0.33f}, Step{5, "CUSTOM", 0.0f}}) {
    profile.setInt("renderscale", s.stored);
    press("/Canvas/Settings/Box/Close", 30);
    press("/Canvas/Home/Buttons/Settings", 30);
    EXPECT_EQ(text(choice + "/Label"), s.shown) << s.stored;
    EXPECT_EQ(engine->app().renderScale, s.scale) << s.stored;
  }
  press(choice);
  EXPECT_EQ(profile.getInt("renderscale"), 100) << "on from automatic";
}

TEST_F(MenuScenes, TheSettingsSwitchTheBulletCameraSkip) {
  openMenu();
  press("/Canvas/Home/Buttons/Settings", 30);
  const std::string toggle = "/Canvas/Settings/Box/SkipToggle";
  EXPECT_FALSE(profile.hasKey("bulletskip"));
  EXPECT_EQ(text(toggle + "/Label"), "A CLICK SKIPS TO THE TARGET");
  press(toggle);
  EXPECT_EQ(profile.getInt("bulletskip"), 0);
  EXPECT_EQ(text(toggle + "/Label"), "NO SKIPPING");
  press(toggle);
  EXPECT_EQ(profile.getInt("bulletskip"), 1);
  EXPECT_EQ(text(toggle + "/Label"), "A CLICK SKIPS TO THE TARGET");
  engine->input().setUsingTouch(true);
  frames(1);
  EXPECT_EQ(text(toggle + "/Label"), "A TAP SKIPS TO THE TARGET") << "a finger touched the open panel";
  press(toggle);
  EXPECT_EQ(text(toggle + "/Label"), "NO SKIPPING");
  press(toggle);
  EXPECT_EQ(text(toggle + "/Label"), "A TAP SKIPS TO THE TARGET");
  engine->input().setUsingTouch(false);
  frames(1);
  EXPECT_EQ(text(toggle + "/Label"), "A CLICK SKIPS TO THE TARGET") << "back to the mouse";
}

}  // namespace
