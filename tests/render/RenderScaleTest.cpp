// The 3D view's scale: the player's render scale when chosen, else the
// quality's own, lowered on windows larger than 720p so the view keeps the
// pixels it has there; and how the profile's percentage becomes that choice.
#include <gtest/gtest.h>

#include "profile/SessionState.h"
#include "render/frame/RenderQuality.h"

namespace {

using render::RenderQuality;

TEST(RenderScale, AutomaticKeepsTheViewsPixelsOfA720pWindowAndAChoiceIsKept) {
  const struct {
    const char* what;
    float quality, chosen;
    int width, height;
    float scale;
  } cases[] = {
      {"low at 720p: its own", 0.75f, 0, 1280, 720, 0.75f},
      {"low at 1080p: the view of 720p", 0.75f, 0, 1920, 1080, 0.5f},
      {"medium at 1080p", 1.0f, 0, 1920, 1080, 2.0f / 3.0f},
      {"low at 1440p", 0.75f, 0, 2560, 1440, 0.375f},
      {"a small window: its own", 0.75f, 0, 800, 600, 0.75f},
      {"a tall phone of as many pixels", 1.0f, 0, 720, 1280, 1.0f},
      {"chosen half", 0.75f, 0.5f, 1920, 1080, 0.5f},
      {"chosen full on a large window", 0.75f, 1.0f, 2560, 1440, 1.0f},
      {"chosen too small", 1.0f, 0.05f, 1280, 720, RenderQuality::kSmallestScale},
      {"chosen too large", 1.0f, 3.0f, 1280, 720, 1.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(RenderQuality::viewScale(c.quality, c.chosen, c.width, c.height), c.scale, 1e-4f) << c.what;
}

TEST(RenderScale, TheProfilesPercentageOutOfRangeIsAutomatic) {
  const struct {
    int stored;
    float scale;
  } cases[] = {{0, 0.0f}, {25, 0.25f}, {50, 0.5f}, {75, 0.75f}, {100, 1.0f}, {24, 0.0f}, {101, 0.0f}, {-50, 0.0f}};
  for (const auto& c : cases) EXPECT_EQ(game::SessionState::renderScale(c.stored), c.scale) << c.stored;
}

}  // namespace
