// Where the sun's shadow map is laid: round what the camera can show in
// shadow, tight through a narrow view, still while the view pans (its
// depth too when it barely turns), and not at all when nothing in view can be shadowed. A district of casters 240 m
// across and up to 30 m high on ground at y = 0, the parts in view up to
// 12 m high, the sun from high on one side.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "render/scene/CameraView.h"
#include "render/scene/ShadowFit.h"

namespace {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

constexpr int kMap = 1024;
const Vec3 kSun = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
const Vec3 kCastersLo(-120, 0, -120), kCastersHi(120, 30, 120);
// The parts in view reach no higher than this.
constexpr float kSeenHighest = 12.0f;

// A camera at `eye` pitched down by `pitch` degrees, turned by `yaw`, with a `fov` degree view.
render::CameraView camera(Vec3 eye, float pitch, float yaw, float fov) {
  const platform::Quat turn = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(pitch), Vec3(1, 0, 0));
  return render::CameraView::make(eye, turn, fov, 16.0f / 9.0f, 0.3f, 1000.0f);
}

render::ShadowBox fitFor(const render::CameraView& view) {
  return render::ShadowFit::fit(glm::inverse(view.viewProjection), view.eye, kSun, kCastersLo, kCastersHi, 0.0f,
                                kSeenHighest, kMap);
}

Vec3 toLight(const render::ShadowBox& box, Vec3 world) {
  const Vec4 q = box.lightSpace * Vec4(world, 1);
  return Vec3(q) / q.w;
}

TEST(ShadowFit, HoldsEverythingTheViewCanShowInShadowAndTheCastersBeforeIt) {
  struct Case {
    const char* what;
    render::CameraView view;
    float widestSide;  // metres (the district is 240 m across)
  };
  const Case cases[] = {
      {"the scope from a crane cab onto a yard", camera({0, 40, -100}, 20, 10, 7), 90},
      {"the hip view along a street", camera({0, 10, -30}, 8, 0, 60), 330},
      {"looking straight down", camera({20, 60, 0}, 89, 0, 30), 80},
  };
  for (const Case& c : cases) {
    const render::ShadowBox box = fitFor(c.view);
    ASSERT_FALSE(box.empty) << c.what;
    EXPECT_LE(box.texel * kMap, c.widestSide) << c.what;
    const Mat4 back = glm::inverse(c.view.viewProjection);
    int inside = 0;
    for (float x = -1; x <= 1.01f; x += 0.25f)
      for (float y = -1; y <= 1.01f; y += 0.25f)
        for (float z = -1; z <= 1.0f; z += 0.002f) {
          const Vec4 w = back * Vec4(x, y, z, 1);
          const Vec3 p = Vec3(w) / w.w;
          // What may be shadowed: between the ground and the highest part in view, within reach.
          if (p.y < 0 || p.y > kSeenHighest || glm::distance(p, c.view.eye) > render::ShadowFit::kReach) continue;
          const Vec3 q = toLight(box, p);
          ASSERT_TRUE(std::abs(q.x) <= 1 && std::abs(q.y) <= 1 && q.z >= -1 && q.z <= 1)
              << c.what << ": (" << p.x << ", " << p.y << ", " << p.z << ") left out";
          // The caster that would shade it, up the sun's ray at the top of the district, is in the box too.
          const Vec3 caster = p + kSun * ((kCastersHi.y - p.y) / kSun.y);
          if (std::abs(caster.x) < 120 && std::abs(caster.z) < 120) {
            EXPECT_GE(toLight(box, caster).z, -1) << c.what;
          }
          ++inside;
        }
    EXPECT_GT(inside, 20) << c.what;
  }
}

TEST(ShadowFit, TexelsStayInPlaceWhileTheViewPans) {
  const render::ShadowBox a = fitFor(camera({0, 40, -100}, 20, 10, 7));
  const render::ShadowBox b = fitFor(camera({0, 40, -100}, 20, 10.3f, 7));
  ASSERT_FALSE(a.empty);
  ASSERT_FALSE(b.empty);
  ASSERT_FLOAT_EQ(a.texel, b.texel);
  // The same world point lands at the same place within a texel in both.
  for (const Vec3& p : {Vec3(0, 0, 0), Vec3(13.3f, 2, 40.7f), Vec3(-5, 20, 80)}) {
    const glm::vec2 ta = (glm::vec2(toLight(a, p)) * 0.5f + 0.5f) * float(kMap);
    const glm::vec2 tb = (glm::vec2(toLight(b, p)) * 0.5f + 0.5f) * float(kMap);
    const glm::vec2 shift = ta - tb;
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.01f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.01f);
  }
}

TEST(ShadowFit, ASmallTurnLeavesTheBoxsDepthAsItWas) {
  // The still casters' map is kept while the whole box is (ShadowCache);
  // across the map it moves in whole texels, its depth in steps.
  const render::ShadowBox a = fitFor(camera({0, 40, -100}, 20, 10, 7));
  for (float turn : {0.002f, -0.003f, 0.004f}) {
    const render::ShadowBox b = fitFor(camera({0, 40, -100}, 20 + turn, 10 + turn, 7));
    EXPECT_EQ(a.depthRange, b.depthRange) << turn;
    for (int column = 0; column < 4; ++column) EXPECT_EQ(a.lightSpace[column][2], b.lightSpace[column][2]) << turn;
  }
}

TEST(ShadowFit, NothingToLayWhenTheViewHoldsNoShadow) {
  // Up at the sky, over the highest part.
  EXPECT_TRUE(fitFor(camera({0, 40, -100}, -30, 0, 20)).empty);
  // No casters at all.
  const render::CameraView view = camera({0, 10, -30}, 8, 0, 60);
  EXPECT_TRUE(render::ShadowFit::fit(glm::inverse(view.viewProjection), view.eye, kSun, Vec3(1e30f), Vec3(-1e30f), 0,
                                     kSeenHighest, kMap)
                  .empty);
}

TEST(ShadowFit, SidesComeInStepsOfAFifth) {
  EXPECT_FLOAT_EQ(render::ShadowFit::steppedSide(1), render::ShadowFit::kMinSide);
  for (float side : {4.5f, 10.0f, 37.0f, 200.0f}) {
    const float stepped = render::ShadowFit::steppedSide(side);
    EXPECT_GE(stepped, side);
    EXPECT_LT(stepped, side * 1.2f + 1e-3f);
    EXPECT_FLOAT_EQ(render::ShadowFit::steppedSide(stepped), stepped) << side;
  }
}

}  // namespace
