// The menus drawn offscreen at a phone's two common landscape shapes, 16:9
// and 20:9 (and three of them at 4:3 and upright), and compared with stored pictures: the main menu, the chapter
// board, the daily bonus, the wheel in mid-spin, the rifle catalogue, the
// 3D armory and a region board. The console drives the game to each screen
// on a fresh profile with a set clock and seed, so every run draws the same.
// Refresh after a deliberate change of a screen:
//   SNIPER_UPDATE_REFERENCES=1 build/<dir>/tests/sniper_render_tests --gtest_filter='ScreenShapes*'
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ConsoleGame.h"
#include "RenderFixture.h"

namespace {

constexpr int kQuality = 0;
constexpr int kTolerance = 24;
constexpr double kAllowedShare = 0.01;

using rendertest::kReturning;
const char* const kHome = rendertest::kToHome;

struct Shot {
  const char* name;
  std::string script;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

struct ScreenShapes : ::testing::TestWithParam<Shot> {};

TEST_P(ScreenShapes, MatchesItsPictures) {
  RENDER_TEST_NEEDS_GL();
  const Shot& shot = GetParam();
  for (const glm::ivec2 size : {glm::ivec2(320, 180), glm::ivec2(400, 180)}) {
    rendertest::ConsoleGame game;
    ASSERT_TRUE(game.run(shot.script));
    game.engine().input().setScreenSize(glm::vec2(size));
    const render::PixelImage picture =
        rendertest::offscreen()->draw(&game.scene(), kQuality, size, float(game.engine().time().time));
    const std::string name = std::string("shape_") + shot.name + (size.x == 320 ? "_16x9.png" : "_20x9.png");
    EXPECT_TRUE(rendertest::matchesReference(picture, name, kTolerance, kAllowedShare));
  }
}

// The screens whose pictures must keep their proportions, on a 4:3 tablet
// and a phone held upright: the menu's backdrop, the catalogue's rifle and
// the armory's.
TEST(ScreenShapesNarrow, TheMenuCatalogueAndArmoryMatchTheirPictures) {
  RENDER_TEST_NEEDS_GL();
  const Shot shots[] = {
      {"menu", kHome},
      {"catalogue", std::string(kReturning) + "static MainMenu.leveltoload = 1\nload Gateway\nframes 3\n"},
      {"armory", std::string(kReturning) + "load Barracks\nframes 2\npress /Canvas/MapPanel/Armory\nframes 5\n"}};
  for (const Shot& shot : shots)
    for (const glm::ivec2 size : {glm::ivec2(240, 180), glm::ivec2(180, 320)}) {
      rendertest::ConsoleGame game;
      ASSERT_TRUE(game.run(shot.script)) << shot.name;
      game.engine().input().setScreenSize(glm::vec2(size));
      const render::PixelImage picture =
          rendertest::offscreen()->draw(&game.scene(), kQuality, size, float(game.engine().time().time));
      const std::string name = std::string("shape_") + shot.name + (size.x == 240 ? "_4x3.png" : "_9x16.png");
      EXPECT_TRUE(rendertest::matchesReference(picture, name, kTolerance, kAllowedShare));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, ScreenShapes,
    ::testing::Values(
        Shot{"menu", kHome},
        Shot{"board", std::string(kHome) + "press /Canvas/Home/Buttons/Play\nframes 3\n"},
        Shot{"daily", std::string(kHome) + "press /Canvas/Home/Rewards/Daily\nframes 30\n"},
        Shot{"wheel", std::string(kHome) + "press /Canvas/Home/Rewards/Wheel\nframes 30\npress /Canvas/Wheel/Free\nframes 40\n"},
        Shot{"catalogue", std::string(kReturning) + "static MainMenu.leveltoload = 1\nload Gateway\nframes 3\n"},
        Shot{"armory", std::string(kReturning) + "load Barracks\nframes 2\npress /Canvas/MapPanel/Armory\nframes 5\n"},
        Shot{"region", std::string(kReturning) + "load Barracks\nframes 2\npress /Canvas/MapPanel/Ship\nframes 3\n"
                                                 "press /Canvas/Board/Markers/L3\nframes 2\n"}),
    [](const ::testing::TestParamInfo<Shot>& tc) { return std::string(tc.param.name); });

}  // namespace
