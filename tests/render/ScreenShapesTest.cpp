// The menus drawn offscreen at a phone's two common landscape shapes, 16:9
// and 20:9, and compared with stored pictures: the main menu, the chapter
// board, the daily bonus, the wheel in mid-spin, the rifle catalogue, the
// 3D armory and a region board. The console drives the game to each screen
// on a fresh profile with a set clock and seed, so every run draws the same.
// Refresh after a deliberate change of a screen:
//   SNIPER_UPDATE_REFERENCES=1 build/<dir>/tests/sniper_render_tests --gtest_filter='ScreenShapes*'
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "RenderFixture.h"
#include "app/GameSession.h"
#include "app/console/Console.h"
#include "platform/reflect/TypeInfo.h"

namespace {

constexpr int kQuality = 0;
constexpr int kTolerance = 24;
constexpr double kAllowedShare = 0.01;

const char* const kHome =
    "frames 1\npress /Canvas/Version/Box/Continue\npress /Canvas/Welcome/Box/Claim\nframes 20\n"
    "press /Canvas/Reward/Box/Ok\nframes 20\n";
const char* const kReturning = "pref init = 1\npref versioncheck = 1\n";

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
    platform::StaticRegistry::instance().resetAll();
    app::GameSession session{app::SessionOptions{}};
    std::ostringstream out, err;
    app::Console console(session, out, err);
    std::istringstream in("clock \"8/16/2017 2:23:00 PM\"\nseed 1\nonline true\n" + shot.script);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) console.runLine(line, n);
    ASSERT_EQ(console.failures(), 0) << err.str();
    session.engine().input().setScreenSize(glm::vec2(size));
    const render::PixelImage picture =
        rendertest::offscreen()->draw(session.engine().scene(), kQuality, size, float(session.engine().time().time));
    const std::string name = std::string("shape_") + shot.name + (size.x == 320 ? "_16x9.png" : "_20x9.png");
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
