// The whole picture: a small street scene with lit, patterned shapes,
// posed figures, an effect and a 2D layer, drawn offscreen and compared
// with a stored reference picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/view/Camera.h"

namespace {

struct OffscreenRender : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Street", "street.json"}})};
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    engine.loadSceneFromJson("street", rendertest::readFixture("street.json"));
    engine.frames(12);
  }
  render::PixelImage draw(int quality, glm::ivec2 size = {480, 270}) {
    return rendertest::offscreen()->draw(engine.scene(), quality, size, float(engine.time().time));
  }
};

TEST_F(OffscreenRender, StreetSceneMatchesItsReferenceAtEachQuality) {
  for (int quality : {0, 2, 4}) {
    const render::PixelImage picture = draw(quality);
    ASSERT_EQ(picture.width(), 480);
    EXPECT_TRUE(rendertest::matchesReference(picture, "street_q" + std::to_string(quality) + ".png", 24, 0.01))
        << "quality " << quality;
  }
}

// The five white shapes at the top left of the picture are images filled to
// 0.3 by each fill method in turn (across, upwards, and radially over 90,
// 180 and 360 degrees of a disc), so they are meant to look cut off.
TEST(OffscreenRenderPeople, PosesAWorldCanvasAndAnInsetCameraMatchTheirReference) {
  RENDER_TEST_NEEDS_GL();
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Figures", "figures.json"}})};
  engine.loadSceneFromJson("figures", rendertest::readFixture("figures.json"));
  engine.frames(17);
  const render::PixelImage picture =
      rendertest::offscreen()->draw(engine.scene(), 2, {640, 360}, float(engine.time().time));
  EXPECT_EQ(rendertest::offscreen()->lastFrame().cameras, 2);
  EXPECT_TRUE(rendertest::matchesReference(picture, "figures_q2.png", 24, 0.01));
  // The inset camera looks down at the ground where the main camera sees sky.
  auto isSky = [&](int x, int y) {
    const uint32_t c = picture.at(x, y);
    return std::abs(int(c >> 24) - 0x99) <= 2 && std::abs(int((c >> 16) & 0xFF) - 0xB3) <= 2 &&
           std::abs(int((c >> 8) & 0xFF) - 0xCC) <= 2;
  };
  EXPECT_TRUE(isSky(300, 20));
  EXPECT_FALSE(isSky(600, 100));
}

}  // namespace

namespace {

// A line-up of the looks a scene can ask for (builds, bodies, hair and
// hats, a soldier, a marked target, a zombie), then their faces close up as
// the scope shows them.
struct OffscreenRenderLineUp : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"People", "people.json"}})};
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    engine.loadSceneFromJson("people", rendertest::readFixture("people.json"));
    engine.frames(9);
  }
  render::PixelImage draw(int quality, glm::ivec2 size) {
    return rendertest::offscreen()->draw(engine.scene(), quality, size, float(engine.time().time));
  }
};

TEST_F(OffscreenRenderLineUp, EveryLookAndTheFacesMatchTheirReferences) {
  EXPECT_TRUE(rendertest::matchesReference(draw(2, {960, 400}), "people_q2.png", 24, 0.01));
  EXPECT_TRUE(rendertest::matchesReference(draw(0, {960, 400}), "people_q0.png", 24, 0.01));
  platform::SceneObject* camera = engine.scene()->find("/Camera");
  ASSERT_NE(camera, nullptr);
  camera->transform().setPosition({0.475f, 1.58f, -2.2f});
  camera->getComponent<platform::Camera>()->fieldOfView = 30;
  EXPECT_TRUE(rendertest::matchesReference(draw(2, {640, 360}), "people_faces_q2.png", 24, 0.01));
}

}  // namespace

namespace {

// Who is who, as a player sees it: soldiers standing, patrolling and aiming
// (one on a knee), civilians walking, smoking, on the phone, running and
// standing about, men and women, and zombies shambling and swaying. Drawn as
// the scope shows them, and from 50 m at the size a person has on a 1280x720
// screen without the scope (about 22 pixels tall).
struct OffscreenRenderWhoIsWho : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"LineUp", "lineup.json"}})};
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    engine.loadSceneFromJson("lineup", rendertest::readFixture("lineup.json"));
    engine.frames(46);
  }
  render::PixelImage draw(int quality, glm::ivec2 size) {
    return rendertest::offscreen()->draw(engine.scene(), quality, size, float(engine.time().time));
  }
};

TEST_F(OffscreenRenderWhoIsWho, CloseAndAtOneToOneMatchTheirReferences) {
  EXPECT_TRUE(rendertest::matchesReference(draw(2, {1280, 400}), "lineup_q2.png", 24, 0.01));
  platform::SceneObject* camera = engine.scene()->find("/Camera");
  ASSERT_NE(camera, nullptr);
  // 50 m away with the hip view's density of pixels: 720 rows over 57 degrees.
  const platform::Vec3 eye = camera->transform().position();
  const platform::Vec3 toLine = platform::Vec3(0, 0.9f, 0) - eye;
  camera->transform().setPosition(platform::Vec3(0, 0.9f, 0) - glm::normalize(toLine) * 50.0f);
  const int rows = 72;
  camera->getComponent<platform::Camera>()->fieldOfView =
      glm::degrees(2 * std::atan(std::tan(glm::radians(57.0f) / 2) * float(rows) / 720.0f));
  EXPECT_TRUE(rendertest::matchesReference(draw(0, {288, rows}), "lineup_far_q0.png", 24, 0.01));
}

}  // namespace
