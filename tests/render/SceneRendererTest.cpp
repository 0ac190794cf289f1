// The 3D pass's programs: every kind of surface compiles on this driver (a
// kind that did not would be drawn plain, and no picture test might notice).
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/scene/SceneRenderer.h"

namespace {

TEST(SceneRenderer, EveryKindOfSurfaceCompiles) {
  RENDER_TEST_NEEDS_GL();
  std::string error;
  auto renderer = render::SceneRenderer::create(error);
  ASSERT_TRUE(renderer) << error;
  EXPECT_TRUE(renderer->buildEveryKind(error)) << error;
}

}  // namespace
