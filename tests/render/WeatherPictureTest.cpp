// The weather pass and the scope's look at night, drawn: a rainy night
// street with two street lamps, a red sign and a marked target, in the hip
// view and through the scope, compared with stored references; and what
// each part adds, measured against the same picture without it.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/view/Camera.h"
#include "platform/view/Environment.h"

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
  double grey() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// The mean colour (0..255) of a box of the picture.
Rgb meanOf(const render::PixelImage& p, int x0, int y0, int x1, int y1) {
  Rgb m;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = p.at(x, y);
      m.r += double(c >> 24), m.g += double((c >> 16) & 0xFF), m.b += double((c >> 8) & 0xFF);
    }
  const double n = double((x1 - x0) * (y1 - y0));
  return {m.r / n, m.g / n, m.b / n};
}

// Pixels of the box a player would call plainly red.
int redPixels(const render::PixelImage& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = p.at(x, y);
      const int r = int(c >> 24), g = int((c >> 16) & 0xFF), b = int((c >> 8) & 0xFF);
      if (r > 150 && r > 2 * g && r > 2 * b) ++n;
    }
  return n;
}

// The share of the picture `a` shows brighter than `b` by more than a tenth.
double brightenedShare(const render::PixelImage& a, const render::PixelImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgb pa = meanOf(a, x, y, x + 1, y + 1), pb = meanOf(b, x, y, x + 1, y + 1);
      if (pa.grey() > pb.grey() + 25) ++n;
    }
  return double(n) / double(a.width() * a.height());
}

struct WeatherPicture : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Weather", "weather.json"}})};
  platform::Environment* env = nullptr;
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    engine.loadSceneFromJson("weather", rendertest::readFixture("weather.json"));
    engine.frames(12);
    env = engine.scene()->find("/Sky")->getComponent<platform::Environment>();
  }
  render::PixelImage draw(glm::ivec2 size = {480, 270}) {
    return rendertest::offscreen()->draw(engine.scene(), 0, size, float(engine.time().time));
  }
  // The scope raised on the target, as the rig does: its picture over the screen and a narrow view.
  void raiseScope() {
    engine.scene()->find("/Hud")->setActive(true);
    platform::SceneObject* camera = engine.scene()->find("/Camera");
    camera->transform().setPosition({0, 1.7f, -9});
    camera->transform().setRotation(glm::quat(glm::radians(platform::Vec3(0.0f, 1.9f, 0))));
    camera->getComponent<platform::Camera>()->fieldOfView = 10;
  }
};

TEST_F(WeatherPicture, RainAndLampLightOnANightStreetMatchTheReference) {
  const render::PixelImage picture = draw();
  EXPECT_TRUE(rendertest::matchesReference(picture, "weather_night_q0.png", 24, 0.01));
  // Under each lamp the street is lit; without lamp light it is dark there.
  env->lampLight = 0;
  const render::PixelImage unlit = draw();
  for (int x0 : {90, 350}) {
    SCOPED_TRACE(x0);
    EXPECT_GT(meanOf(picture, x0, 140, x0 + 40, 165).grey(), meanOf(unlit, x0, 140, x0 + 40, 165).grey() + 25);
  }
  // The rain's streaks show all over the view, yet leave most of it clear.
  env->rain = 0;
  const render::PixelImage dry = draw();
  const double streaked = brightenedShare(unlit, dry);
  EXPECT_GT(streaked, 0.015);
  EXPECT_LT(streaked, 0.2);
}

TEST_F(WeatherPicture, TheScopeAtNightIsLiftedOrGreenAndTheMarkerStaysRed) {
  raiseScope();
  struct Look {
    const char* name;
    float gain;
    bool nightVision;
  } looks[] = {{"as the eye sees it", 1, false}, {"light gathered", 3, false}, {"night vision", 3, true}};
  Rgb plain;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    env->scopeGain = look.gain;
    env->nightVision = look.nightVision;
    const render::PixelImage p = draw();
    // The middle of the window, and where the marker is.
    const Rgb seen = meanOf(p, 170, 60, 310, 210);
    EXPECT_GT(redPixels(p, 200, 40, 280, 130), 4);
    if (look.gain == 1) {
      plain = seen;
      continue;
    }
    EXPECT_GT(seen.grey(), plain.grey() * 1.6);
    if (look.nightVision) {
      EXPECT_GT(seen.g, 1.8 * seen.r);
      EXPECT_GT(seen.g, 1.6 * seen.b);
      EXPECT_TRUE(rendertest::matchesReference(p, "weather_scope_night.png", 24, 0.02));
    } else {
      EXPECT_LT(seen.g, 1.5 * seen.r + 10);
    }
  }
}

}  // namespace
