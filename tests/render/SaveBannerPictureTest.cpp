// The banner of a profile that cannot be saved, drawn over the main menu as
// the player sees it: the warning with its reason, then the short "saved"
// note, compared with stored pictures.
// Refresh after a deliberate change of the banner:
//   SNIPER_UPDATE_REFERENCES=1 build/<dir>/tests/sniper_render_tests --gtest_filter='SaveBannerPicture*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ConsoleGame.h"
#include "RenderFixture.h"
#include "app/SaveBanner.h"

namespace {

constexpr glm::ivec2 kSize{320, 180};
constexpr int kTolerance = 24;
constexpr double kAllowedShare = 0.01;

TEST(SaveBannerPicture, TheWarningAndThenTheSavedNoteOverTheMainMenu) {
  RENDER_TEST_NEEDS_GL();
  rendertest::ConsoleGame game;
  ASSERT_TRUE(game.run(rendertest::kToHome));
  app::SaveBanner banner;
  const struct {
    const char* picture;
    bool unsaved;
  } steps[] = {{"save_warning.png", true}, {"save_saved.png", false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.picture);
    banner.show(game.engine(), step.unsaved,
                "cannot save the profile /home/player/.local/share/sniper/profile.db: database or disk is full");
    game.engine().input().setScreenSize(glm::vec2(kSize));
    const render::PixelImage picture =
        rendertest::offscreen()->draw(&game.scene(), 0, kSize, float(game.engine().time().time));
    EXPECT_TRUE(rendertest::matchesReference(picture, step.picture, kTolerance, kAllowedShare));
    if (const char* dir = std::getenv("SNIPER_LOOK_DIR")) {
      game.engine().input().setScreenSize(glm::vec2(1280, 720));
      std::string error;
      rendertest::offscreen()
          ->draw(&game.scene(), 0, {1280, 720}, float(game.engine().time().time))
          .savePng(std::string(dir) + "/" + step.picture, error);
    }
  }
}

}  // namespace
