// The 3D pass's programs: every kind of surface compiles on this driver (a
// kind that did not would be drawn plain, and no picture test might notice);
// and high quality's light per corner on flat faces in the sun leaves the
// picture of light per pixel as it was, lamps' pools included; the shadows
// kept from frame to frame follow what moves.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

#include "RenderFixture.h"
#include "render/frame/RenderQuality.h"
#include "render/gl/RenderTarget.h"
#include "render/scene/CameraView.h"
#include "render/scene/SceneDrawList.h"
#include "render/scene/SceneRenderer.h"

namespace {

using platform::Mat4;
using platform::Vec3;

TEST(SceneRenderer, EveryKindOfSurfaceCompiles) {
  RENDER_TEST_NEEDS_GL();
  std::string error;
  auto renderer = render::SceneRenderer::create(error);
  ASSERT_TRUE(renderer) << error;
  EXPECT_TRUE(renderer->buildEveryKind(error)) << error;
}

render::DrawItem part(render::MeshKind mesh, const Vec3& at, const Vec3& size, render::Pattern pattern,
                      const platform::Vec4& color) {
  render::DrawItem item;
  item.mesh = mesh;
  item.model = glm::scale(glm::translate(Mat4(1.0f), at), size);
  item.pattern = pattern;
  item.color = color;
  return item;
}

// Patterned ground, a crate and a ball in the sun, seen from above and in
// front; with `lamp`, a point light on the ground beside them.
render::SceneDrawList yard(bool lamp) {
  render::SceneDrawList list;
  list.opaque.push_back(part(render::MeshKind::kBox, Vec3(0, -0.1f, 4), Vec3(16, 0.2f, 16), render::Pattern::kConcrete,
                             {0.7f, 0.68f, 0.62f, 1}));
  list.opaque.push_back(part(render::MeshKind::kBox, Vec3(-1.2f, 0.6f, 4), Vec3(1.2f), render::Pattern::kWood,
                             {0.6f, 0.45f, 0.3f, 1}));
  list.opaque.push_back(part(render::MeshKind::kSphere, Vec3(1.4f, 0.9f, 4), Vec3(1.8f), render::Pattern::kPlain,
                             {0.3f, 0.5f, 0.8f, 1}));
  if (lamp) list.points.push_back({Vec3(0.2f, 0.4f, 2.5f), Vec3(1.6f, 1.2f, 0.7f), 3.0f});
  return list;
}

render::PixelImage draw(render::SceneRenderer& renderer, const render::SceneDrawList& list,
                        const render::RenderQuality& quality) {
  constexpr int kWidth = 160, kHeight = 120;
  render::RenderTarget target;
  EXPECT_TRUE(target.ensure(kWidth, kHeight));
  target.bind();
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const auto view = render::CameraView::make(Vec3(0, 3.5f, -2.5f), glm::angleAxis(glm::radians(35.0f), Vec3(1, 0, 0)),
                                             50.0f, float(kWidth) / float(kHeight), 0.1f, 100.0f);
  renderer.draw(list, view, quality, 0.0f);
  return target.read();
}

TEST(SceneRenderer, HighQualityLightsOnlyFlatFacesUnderTheSunPerCorner) {
  RENDER_TEST_NEEDS_GL();
  std::string error;
  auto renderer = render::SceneRenderer::create(error);
  ASSERT_TRUE(renderer) << error;
  const render::RenderQuality high = render::RenderQuality::forLevel(4);
  render::RenderQuality perPixel = high, perCorner = high;
  perPixel.vertexLighting = false;
  perCorner.roundPerPixel = false;
  for (bool lamp : {false, true}) {
    const render::SceneDrawList list = yard(lamp);
    const render::PixelImage picture = draw(*renderer, list, high);
    const render::PixelImage exact = draw(*renderer, list, perPixel);
    const render::PixelImage corners = draw(*renderer, list, perCorner);
    if (std::getenv("SNIPER_KEEP_PICTURES")) {
      std::string ignored;
      picture.savePng(std::string("yard_high") + (lamp ? "_lamp" : "") + ".png", ignored);
      exact.savePng(std::string("yard_pixel") + (lamp ? "_lamp" : "") + ".png", ignored);
      corners.savePng(std::string("yard_corner") + (lamp ? "_lamp" : "") + ".png", ignored);
    }
    EXPECT_TRUE(rendertest::sameWithinTolerance(picture, exact, 8, 0.002)) << "lamp " << lamp;
    // Light per corner loses the lamp's pool on the ground (one face).
    if (lamp) {
      EXPECT_FALSE(rendertest::sameWithinTolerance(corners, exact, 8, 0.002));
    }
  }
}

// The still casters' shadow map is kept from frame to frame: what moves,
// and a still part put elsewhere, must leave no shadow where it was.
TEST(SceneRenderer, ShadowsFollowWhatMovesFromFrameToFrame) {
  RENDER_TEST_NEEDS_GL();
  std::string error;
  auto kept = render::SceneRenderer::create(error);
  ASSERT_TRUE(kept) << error;
  const render::RenderQuality medium = render::RenderQuality::forLevel(2);
  struct Frame {
    const char* what;
    float crateX, ballX;
  };
  const Frame frames[] = {
      {"first", -1.2f, 1.4f}, {"the ball moved", -1.2f, 0.2f}, {"the ball moved back", -1.2f, 1.4f},
      {"the still crate was put elsewhere", 0.0f, 1.4f}, {"nothing moved", 0.0f, 1.4f},
      {"the ball moved, the crate's new place kept", 0.0f, 0.2f}, {"the ball moved back again", 0.0f, 1.4f}};
  for (const Frame& f : frames) {
    render::SceneDrawList list = yard(false);
    list.opaque[0].still = true;
    list.opaque[1].still = true;
    list.opaque[1].model[3].x = f.crateX;
    list.opaque[2].model[3].x = f.ballX;
    const render::PixelImage picture = draw(*kept, list, medium);
    auto fresh = render::SceneRenderer::create(error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_TRUE(rendertest::sameWithinTolerance(picture, draw(*fresh, list, medium), 0, 0.0)) << f.what;
  }
}

}  // namespace
