// The whole picture: a small street scene with lit, patterned shapes,
// posed figures, an effect and a 2D layer, drawn offscreen and compared
// with a stored reference picture.
#include <gtest/gtest.h>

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

}  // namespace
