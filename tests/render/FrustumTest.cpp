// Which parts the 3D pass may skip: a camera at the origin looking along +z
// with a 60 degree view, 16:9, clipping at 0.3 and 100 m.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/scene/CameraView.h"
#include "render/scene/Frustum.h"

namespace {

using platform::Mat4;
using platform::Vec3;

// The scale acts before the translation, so the size is in metres along the world axes and the
// position is the box's middle.
Mat4 box(Vec3 at, Vec3 size) { return glm::scale(glm::translate(Mat4(1.0f), at), size); }

TEST(Frustum, KeepsWhatMayShowAndDropsWhatCannot) {
  const render::CameraView view =
      render::CameraView::make(Vec3(0), platform::Quat(1, 0, 0, 0), 60.0f, 16.0f / 9.0f, 0.3f, 100.0f);
  const render::Frustum frustum = render::Frustum::of(view.viewProjection);
  struct Case {
    const char* what;
    Mat4 model;
    bool kept;
  };
  // At z = 10 the view reaches 10 * tan 30° = 5.77 m up and 5.77 * 16 / 9 = 10.26 m sideways. The
  // box at x = 10.4 begins at 9.9 and is kept, though its middle is outside. The long box spans z
  // from -12 to 2, past the near plane at 0.3, so testing centres alone would lose both.
  const Case cases[] = {
      {"ahead", box({0, 0, 10}, Vec3(1)), true},
      {"behind", box({0, 0, -10}, Vec3(1)), false},
      {"far beyond the far clip", box({0, 0, 150}, Vec3(1)), false},
      {"wide box behind whose end reaches into view", box({0, 0, -5}, {1, 1, 14}), true},
      {"off to the right", box({40, 0, 10}, Vec3(1)), false},
      {"just over the right edge, its corner inside", box({10.4f, 0, 10}, Vec3(1)), true},
      {"above", box({0, 30, 10}, Vec3(1)), false},
      {"ground plane under the camera", box({0, -2, 0}, {400, 1, 400}), true},
      {"the camera inside it", box({0, 0, 0}, Vec3(3)), true},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.mayContain(c.model), c.kept) << c.what;
}

}  // namespace
