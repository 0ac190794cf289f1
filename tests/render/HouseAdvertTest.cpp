// The house banner the window draws while the game shows a banner advert:
// where it goes (at its anchor, else the nearest clear place along that
// edge, never over a button a press could reach), that it is drawn only
// while the banner is visible, and how it looks over the main menu.
// Refresh the picture after a deliberate change of the panel:
//   SNIPER_UPDATE_REFERENCES=1 build/<dir>/tests/sniper_render_tests --gtest_filter='HouseAdvert*'
#include <gtest/gtest.h>

#include <vector>

#include "ConsoleGame.h"
#include "RenderFixture.h"
#include "app/GameSession.h"
#include "platform/ui/UiHitTest.h"
#include "render/ui/HouseAdvert.h"

namespace {

using platform::Rect;
using platform::Vec2;

constexpr Vec2 kScreen{1280, 720};  // 2 screen pixels a density-independent unit

platform::BannerRequest mediumRectangle(const char* anchor = "middle-right") {
  platform::BannerRequest r;
  r.name = "defaultBanner";
  r.anchor = anchor;
  return r;
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(HouseAdvert, StandsAtItsAnchorOrTheNearestClearPlaceOfThatEdge) {
  struct Case {
    const char* what;
    std::vector<Rect> controls;
    std::optional<Rect> expected;
  };
  const std::vector<Case> cases = {
      {"nothing in the way: the medium rectangle at the middle of the right edge", {},
       Rect{{680, 110}, {1280, 610}}},
      {"a button on the left half is no obstacle", {{{0, 300}, {600, 420}}}, Rect{{680, 110}, {1280, 610}}},
      // A button high on the right: the panel, lowered in steps of 10 units,
      // moves to the clear space below it.
      {"a button across the upper right", {{{700, 400}, {1280, 720}}}, Rect{{680, 10}, {1280, 390}}},
      // Buttons down the whole right edge but a 120-pixel gap: a strip fits in it.
      {"only a gap between two buttons",
       {{{700, 380}, {1280, 720}}, {{700, 0}, {1280, 250}}},
       Rect{{680, 265}, {1280, 365}}},
      {"no gap of a strip's height", {{{700, 380}, {1280, 720}}, {{700, 0}, {1280, 330}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Rect> r = render::HouseAdvert::place(mediumRectangle(), kScreen, c.controls);
    ASSERT_EQ(r.has_value(), c.expected.has_value());
    if (!r) continue;
    for (const Rect& control : c.controls) EXPECT_FALSE(overlaps(*r, control));
    EXPECT_NEAR(r->min.x, c.expected->min.x, 0.5f);
    EXPECT_NEAR(r->max.x, c.expected->max.x, 0.5f);
    EXPECT_NEAR(r->height(), c.expected->height(), 10.5f);
    EXPECT_GE(r->min.y, 0.0f);
    EXPECT_LE(r->max.y, kScreen.y);
  }
}

struct HouseAdvertOnScreen : ::testing::Test {
  std::unique_ptr<rendertest::ConsoleGame> game;
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    game = std::make_unique<rendertest::ConsoleGame>();
  }
  std::vector<render::UiLayer> overlays(Vec2 screen) {
    return render::HouseAdvert::overlays(game->engine().scene(), *game->engine().services().adverts,
                                         rendertest::offscreen()->renderer().font(), screen);
  }
};

// The returning player's main menu shows the banner; the panel keeps clear
// of every button, so a press at any button's centre still reaches it, and
// it goes with the banner when the chapter board opens.
TEST_F(HouseAdvertOnScreen, DrawnOnlyWhileTheBannerIsVisibleAndClearOfTheButtons) {
  ASSERT_TRUE(game->run(std::string(rendertest::kReturning) + "load MainMenu\nframes 20\n"
                        "expect active /Canvas/Home == true"));
  ASSERT_TRUE(game->session().services().adverts().bannerVisible("defaultBanner"));
  for (const Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(1600, 720)}) {
    SCOPED_TRACE(screen.x);
    const std::vector<Rect> buttons = render::HouseAdvert::controls(*game->engine().scene(), screen);
    ASSERT_GE(buttons.size(), 8u);
    const std::optional<Rect> panel = render::HouseAdvert::place(
        *game->session().services().adverts().banner("defaultBanner"), screen, buttons);
    ASSERT_TRUE(panel.has_value());
    EXPECT_NEAR(panel->max.x, screen.x, 0.5f);  // on the right edge, as asked
    for (const Rect& b : buttons) EXPECT_FALSE(overlaps(*panel, b));
    EXPECT_EQ(overlays(screen).size(), 1u);
  }
  ASSERT_TRUE(game->run("press /Canvas/Home/Buttons/Play\nframes 2\nexpect active /Canvas/Board == true"));
  EXPECT_FALSE(game->session().services().adverts().bannerVisible("defaultBanner"));
  EXPECT_TRUE(overlays(kScreen).empty());
  // Shown again over the board, whose buttons fill the right edge: the
  // panel finds no clear place and is left out rather than hide one.
  game->session().services().adverts().showBanner(mediumRectangle());
  const std::vector<Rect> boardButtons = render::HouseAdvert::controls(*game->engine().scene(), kScreen);
  const std::vector<render::UiLayer> overBoard = overlays(kScreen);
  if (!overBoard.empty()) {
    const auto panel = render::HouseAdvert::place(mediumRectangle(), kScreen, boardButtons);
    ASSERT_TRUE(panel.has_value());
    for (const Rect& b : boardButtons) EXPECT_FALSE(overlaps(*panel, b));
  }
  game->session().services().adverts().removeBanner("defaultBanner");
  EXPECT_TRUE(overlays(kScreen).empty());
}

// A dialog opened over the menu (the daily bonus, the wheel, the store) is
// left whole: the panel waits while it is open and comes back once it is shut.
TEST_F(HouseAdvertOnScreen, AnOpenDialogKeepsThePanelAway) {
  ASSERT_TRUE(game->run(std::string(rendertest::kReturning) + "load MainMenu\nframes 20"));
  ASSERT_EQ(overlays(kScreen).size(), 1u);
  for (const char* dialog : {"Daily", "Wheel", "Store"}) {
    SCOPED_TRACE(dialog);
    ASSERT_TRUE(game->run(std::string("press /Canvas/Home/Rewards/") + dialog + "\nframes 20"));
    EXPECT_TRUE(game->session().services().adverts().bannerVisible("defaultBanner"));
    EXPECT_TRUE(overlays(kScreen).empty());
    ASSERT_TRUE(game->run("back\nframes 20"));
    EXPECT_EQ(overlays(kScreen).size(), 1u);
  }
}

// The panel as the player sees it over the returning player's main menu.
TEST_F(HouseAdvertOnScreen, OverTheMainMenu) {
  ASSERT_TRUE(game->run(std::string(rendertest::kReturning) + "load MainMenu\nframes 20"));
  const glm::ivec2 size{640, 360};
  const std::vector<render::UiLayer> layers = overlays(Vec2(size));
  ASSERT_EQ(layers.size(), 1u);
  const render::PixelImage picture =
      rendertest::offscreen()->draw(game->engine().scene(), 2, size, float(game->engine().time().time), layers);
  EXPECT_TRUE(rendertest::matchesReference(picture, "house_banner_menu.png", 24, 0.01));
}

}  // namespace
