// The chapter board of the game's main menu scene: its thirty tiles (one
// written out, the rest a repeat) show the numbers and titles of the mission
// table, and each one's bindings select its own mission.
#include <string>

#include "frontend/MenuFixture.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Button.h"
#include "selection/ChapterMissions.h"
#include "selection/RegionSelection.h"

using menutest::MenuTest;

namespace {

class BoardTiles : public MenuTest {
 protected:
  BoardTiles() : MenuTest(menutest::sceneDir()) {}
};

TEST_F(BoardTiles, EveryTileShowsTheTableAndSelectsItsMission) {
  engine->loadSceneNow(0);
  frames(1);
  press("/Canvas/Home/Buttons/Play");
  frames(1);
  for (int n = 1; n <= game::ChapterMissions::kCount; ++n) {
    SCOPED_TRACE("tile " + std::to_string(n));
    const std::string tile = "/Canvas/Board/List/Content/Tile" + std::to_string(n);
    EXPECT_EQ(text(tile + "/Number"), std::to_string(n));
    EXPECT_EQ(text(tile + "/Name"), game::ChapterMissions::find(n)->title);
    // Tiles scrolled out of the list are switched off, so the bindings are
    // called as a press would call them.
    const auto& bindings = obj(tile).getComponent<platform::Button>()->onClick;
    ASSERT_EQ(bindings.size(), 2u);
    for (const platform::ButtonBinding& b : bindings) EXPECT_TRUE(b.invoke(*engine->scene()));
    EXPECT_EQ(game::RegionSelection::selectedMission, n);
    EXPECT_EQ(profile.getInt("currentmission"), n);
  }
  EXPECT_EQ(text("/Canvas/Board/List/Content/Tile11/Name"), "SUICIDE BOMBER") << "the board's title, not the card's";
}

}  // namespace
