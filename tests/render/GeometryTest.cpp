// Solids and cameras: every primitive fits its unit box with its faces
// turned outwards, and the view matrices put the scene's forward ahead.
#include <gtest/gtest.h>

#include <functional>

#include "render/scene/CameraView.h"
#include "render/scene/Primitives.h"

namespace {

using platform::Vec3;
using render::MeshData;
using render::Primitives;

TEST(PrimitivesTest, EverySolidFitsTheUnitBoxWithFacesTurnedOutwards) {
  struct Case {
    const char* name;
    MeshData mesh;
    // Corners of the expected bounds. The flat shapes have the same value in both along their thin
    // axis, 0, so they must lie exactly through the middle.
    Vec3 min, max;
  };
  const Case cases[] = {
      {"cube", Primitives::cube(), Vec3(-0.5f), Vec3(0.5f)},
      {"cube cut in three along z", Primitives::cube(2, 3), Vec3(-0.5f), Vec3(0.5f)},
      {"cube cut in five along y", Primitives::cube(1, 5), Vec3(-0.5f), Vec3(0.5f)},
      {"sphere", Primitives::sphere(), Vec3(-0.5f), Vec3(0.5f)},
      {"cylinder", Primitives::cylinder(), Vec3(-0.5f), Vec3(0.5f)},
      {"capsule", Primitives::capsule(0.2f), Vec3(-0.5f), Vec3(0.5f)},
      {"cone", Primitives::cone(), Vec3(-0.5f), Vec3(0.5f)},
      {"plane", Primitives::plane(), Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f)},
      {"plane cut in four along x", Primitives::plane(0, 4), Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f)},
      {"quad", Primitives::quad(), Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0)},
  };
  for (const Case& c : cases) {
    const MeshData& m = c.mesh;
    // Stops the test here on a mismatch, because the loop below uses one index for both arrays.
    ASSERT_EQ(m.positions.size(), m.normals.size()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(m.min()[axis], c.min[axis], 1e-4f) << c.name << " axis " << axis;
      EXPECT_NEAR(m.max()[axis], c.max[axis], 1e-4f) << c.name << " axis " << axis;
    }
    int checked = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], cc = m.positions[m.indices[i + 2]];
      // The cross product follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
      // Swapping two corners turns it round, which is how a face wound the wrong way is caught.
      const Vec3 face = glm::cross(b - a, cc - a);
      if (glm::length(face) < 1e-7f) continue;  // the poles of round solids
      // A sum does as well as an average, since only the sign of the product with the face counts.
      const Vec3 normal = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
      EXPECT_GT(glm::dot(face, normal), 0) << c.name << " triangle " << i / 3;
      // Convex and centred: the face looks away from the middle.
      if (std::string(c.name).rfind("plane", 0) != 0 && std::string(c.name) != "quad") {
        // The triangle's centre serves as the outward direction. Plane and quad pass through the
        // origin, so for them this product is 0 and could never be greater; the prefix test leaves
        // out both plane cases.
        EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0) << c.name << " triangle " << i / 3;
      }
      ++checked;
    }
    // Catches a mesh that is empty or whose triangles were all skipped as too thin.
    EXPECT_GT(checked, 0) << c.name;
  }
}

TEST(CameraViewTest, SceneDirectionsLandWhereTheCameraLooks) {
  // A quarter turn about y carries forward from +z to +x, and right from +x to -z.
  const platform::Quat yawRight = platform::math::fromEuler({0, 90, 0});
  struct Case {
    const char* what;
    platform::Quat rotation;
    Vec3 point;
    float x, y;  // expected sign of the projected x and y (0: centre)
  };
  const Case cases[] = {
      {"straight ahead", platform::Quat(1, 0, 0, 0), {0, 0, 10}, 0, 0},
      {"to the right", platform::Quat(1, 0, 0, 0), {3, 0, 10}, 1, 0},
      {"above", platform::Quat(1, 0, 0, 0), {0, 3, 10}, 0, 1},
      {"after turning right, +x is ahead", yawRight, {10, 0, 0}, 0, 0},
      {"after turning right, -z is to the right", yawRight, {10, 0, -3}, 1, 0},
  };
  for (const Case& c : cases) {
    const render::CameraView v = render::CameraView::make(Vec3(0), c.rotation, 60, 16.0f / 9.0f, 0.1f, 100);
    const Vec3 p = v.project(c.point);
    // Rounding leaves tiny remainders, above all after the quarter turn, so anything below 1e-4
    // counts as the centre.
    auto sign = [](float f) { return std::abs(f) < 1e-4f ? 0.0f : f > 0 ? 1.0f : -1.0f; };
    EXPECT_EQ(sign(p.x), c.x) << c.what;
    EXPECT_EQ(sign(p.y), c.y) << c.what;
    // Depth strictly between -1 and 1 means the point lies between the near and far planes, here
    // 0.1 and 100.
    EXPECT_GT(p.z, -1) << c.what;
    EXPECT_LT(p.z, 1) << c.what;
  }
  // Behind the camera the point is clipped (w < 0), and a narrow field of view magnifies.
  const render::CameraView wide = render::CameraView::make(Vec3(0), platform::Quat(1, 0, 0, 0), 60, 1, 0.1f, 100);
  const render::CameraView narrow = render::CameraView::make(Vec3(0), platform::Quat(1, 0, 0, 0), 10, 1, 0.1f, 100);
  // Read from the matrix before any division, since dividing by a negative w would hide that the
  // point is behind.
  EXPECT_LT((wide.viewProjection * glm::vec4(0, 0, -5, 1)).w, 0);
  // The size on screen goes with 1 / tan(half the angle): tan 30 is 0.577 and tan 5 is 0.087, a
  // ratio of about 6.6, so 5 leaves room.
  EXPECT_GT(narrow.project({1, 0, 20}).x, 5 * wide.project({1, 0, 20}).x);
}

}  // namespace
