// The weather pass worked out on the CPU: rain that falls by the frame time
// alone and reads alike in the hip view and through the scope, and the pools
// of light under glowing lamps, on the surface below them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/scene/CameraView.h"
#include "render/scene/LightPools.h"
#include "render/scene/RainField.h"

namespace {

using platform::Vec3;

// Position, direction and aspect are fixed, so two views from here differ by their field of view
// alone.
render::CameraView lookingAt(float fieldOfView) {
  return render::CameraView::make({0, 12, 0}, glm::quat(glm::radians(Vec3(8, 30, 0))), fieldOfView, 16.0f / 9.0f,
                                  0.1f, 1000);
}

// What a picture of the streaks would show: how many have their head on
// screen, and their mean length on screen as a share of its height.
struct OnScreen {
  int streaks = 0;
  float length = 0;
};

// Each streak is six vertices: 0 and 1 are the two corners of its head, 2 and 5 those of its tail.
// Taking midpoints measures along the streak and leaves its width out.
OnScreen onScreen(const render::CameraView& view, const render::WeatherTriangles& t) {
  OnScreen s;
  for (size_t i = 0; i + 5 < t.size(); i += 6) {
    const Vec3 head = view.project((t[i].position + t[i + 1].position) * 0.5f);
    const Vec3 tail = view.project((t[i + 2].position + t[i + 5].position) * 0.5f);
    // Only the head decides whether a streak counts. Its tail may lie off screen and still adds to
    // the length.
    if (std::abs(head.x) > 1 || std::abs(head.y) > 1 || head.z > 1) continue;
    ++s.streaks;
    // Device height runs from -1 to 1, so half the distance is the share of the height: a streak
    // from y = 0.3 to y = 0.1 counts as 0.1.
    s.length += glm::length(glm::vec2(head - tail)) * 0.5f;
  }
  // With no streak on screen the length stays 0 instead of dividing by zero.
  if (s.streaks > 0) s.length /= float(s.streaks);
  return s;
}

TEST(RainField, FallsByTheFrameTimeAloneAndIsNoneWhenDry) {
  const render::CameraView view = lookingAt(57);
  render::WeatherTriangles a, b, later, dry;
  render::RainField::build(view, 1.0f, 120.0, 720, Vec3(0.8f), a);
  render::RainField::build(view, 1.0f, 120.0, 720, Vec3(0.8f), b);
  render::RainField::build(view, 1.0f, 120.05, 720, Vec3(0.8f), later);
  render::RainField::build(view, 0.0f, 120.0, 720, Vec3(0.8f), dry);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  // Exact equality is meant: the same view and time must give the same drops, with nothing carried
  // over from an earlier build.
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].position, b[i].position) << i;
  EXPECT_TRUE(dry.empty());
  // A twentieth of a second later the same drops are lower by the fall, not elsewhere.
  float lowest = 1e9f, highest = -1e9f;
  size_t same = 0;
  // Streaks are paired by place, not by index, since the two lists need not hold the same drops in
  // the same order. The fall is vertical, so a drop keeps its x and z, here to within 0.001, and
  // the first match is taken.
  for (size_t i = 0; i < a.size(); i += 6)
    for (size_t j = 0; j < later.size(); j += 6) {
      const Vec3 d = later[j].position - a[i].position;
      if (std::abs(d.x) > 1e-3f || std::abs(d.z) > 1e-3f) continue;
      ++same;
      lowest = std::min(lowest, d.y);
      highest = std::max(highest, d.y);
      break;
    }
  // Half the streaks must find a partner; the rest are allowed to have left or entered between the
  // two times.
  EXPECT_GT(same, a.size() / 6 / 2);
  // Checking both the least and the greatest change shows that the matched drops all fell by the
  // same distance. A single one that jumped elsewhere would pull one of the two away.
  EXPECT_NEAR(lowest, -render::RainField::kFallSpeed * 0.05f, 1e-2f);
  EXPECT_NEAR(highest, -render::RainField::kFallSpeed * 0.05f, 1e-2f);
}

TEST(RainField, ReadsAlikeInTheHipViewAndThroughTheScope) {
  render::WeatherTriangles hip, scope, heavy, light;
  const render::CameraView hipView = lookingAt(57), scopeView = lookingAt(5.7f);
  render::RainField::build(hipView, 1.0f, 30.0, 720, Vec3(0.8f), hip);
  render::RainField::build(scopeView, 1.0f, 30.0, 720, Vec3(0.8f), scope);
  EXPECT_EQ(render::RainField::zoomStep(hipView), 1.0f);
  // The step is coarser than the zoom itself: a field of view ten times narrower gives 8, not 10.
  EXPECT_EQ(render::RainField::zoomStep(scopeView), 8.0f);
  const OnScreen h = onScreen(hipView, hip), s = onScreen(scopeView, scope);
  EXPECT_GT(h.streaks, 300);
  EXPECT_LT(h.streaks, 2000);
  // As many and as long on screen within a factor of two: the ten-times zoom
  // neither hides the rain nor fills the scope with it.
  EXPECT_GT(float(s.streaks), 0.5f * float(h.streaks));
  // If the hip view shows 800 streaks, the scope has to show more than 400 and fewer than 1600.
  EXPECT_LT(float(s.streaks), 2.0f * float(h.streaks));
  EXPECT_GT(s.length, 0.5f * h.length);
  EXPECT_LT(s.length, 2.0f * h.length);
  EXPECT_LT(h.length, 0.15f);
  // Lighter rain, fewer streaks.
  render::RainField::build(hipView, 1.0f, 30.0, 720, Vec3(0.8f), heavy);
  render::RainField::build(hipView, 0.25f, 30.0, 720, Vec3(0.8f), light);
  // A quarter of the rain must give less than half the vertices, which leaves room for a count
  // that is not strictly proportional.
  EXPECT_LT(light.size() * 2, heavy.size());
}

TEST(RainField, LookingSteeplyDownStillRainsWithinBounds) {
  const render::CameraView down =
      render::CameraView::make({0, 12, 0}, glm::quat(glm::radians(Vec3(80.0f, 0, 0))), 57, 16.0f / 9.0f, 0.1f, 1000);
  render::WeatherTriangles t;
  render::RainField::build(down, 1.0f, 30.0, 720, Vec3(0.8f), t);
  EXPECT_GT(onScreen(down, t).streaks, 20);
  // The cap is 480000 vertices, or 80000 streaks at six each, so a steep view cannot make the list
  // grow without limit.
  EXPECT_LT(t.size(), size_t(6 * 4 * 20000));
}

// `at` is the centre and `size` the full extent: a lamp at y = 4.9 that is 0.14 high spans 4.83 to
// 4.97. Scaling has to apply before the move, or it would scale the position as well.
render::DrawItem box(Vec3 at, Vec3 size, platform::Vec4 color = {0.5f, 0.5f, 0.5f, 1}, bool glow = false) {
  render::DrawItem item;
  item.model = glm::scale(glm::translate(platform::Mat4(1.0f), at), size);
  item.color = color;
  item.unlit = glow;
  return item;
}

TEST(LightPools, EachLampLightsTheSurfaceWellBelowIt) {
  const platform::Vec4 warm{1, 0.92f, 0.7f, 1}, red{1, 0.2f, 0.15f, 1};
  struct Case {
    const char* what;
    std::vector<render::DrawItem> parts;
    bool pool;
    float groundY = 0, radiusAtLeast = 0;
  };
  render::DrawItem ground = box({0, 0, 0}, {100, 1, 100});
  // As a plane the ground has its surface at y = 0; a box of the same height would have its top at
  // 0.5.
  ground.mesh = render::MeshKind::kPlane;
  // Distance below the lamp cannot be the only test for a surface. The car's roof is 3.4 below its
  // lamp and is passed over, while the deck is 2.8 below and takes the light; the deck is much the
  // wider of the two. The least radius is about the lamp's height over the lit surface, such as 4
  // - 1.2 = 2.8 for the deck.
  const Case cases[] = {
      {"a street lamp over the ground", {ground, box({0, 4.9f, 0}, {0.35f, 0.14f, 0.6f}, warm, true)}, true, 0, 4.9f},
      {"a floodlight on a tower's roof lights the ground, not the roof or the tower",
       {ground, box({0, 5, 0}, {3, 10, 3}), box({0, 11, 0}, {4, 0.4f, 4}), box({0, 11.6f, 0}, {1.2f, 0.5f, 0.6f}, warm, true)},
       true, 0, 11},
      {"a street lamp over a parked car lights the street",
       {ground, box({0, 0.75f, 0}, {1.8f, 1.5f, 4.5f}), box({0, 4.9f, 0}, {0.35f, 0.14f, 0.6f}, warm, true)}, true, 0, 4.9f},
      {"a lamp over a loading deck lights the deck",
       {ground, box({0, 0.6f, 0}, {8, 1.2f, 8}), box({0, 4, 0}, {0.3f, 0.2f, 0.3f}, warm, true)}, true, 1.2f, 2.8f},
      {"a red sign lights nothing", {ground, box({0, 5, 0}, {3, 1, 0.2f}, red, true)}, false},
      {"a lamp over nothing lights nothing", {box({0, 5, 0}, {0.3f, 0.2f, 0.3f}, warm, true)}, false},
      {"a pale part that does not glow is no lamp", {ground, box({0, 5, 0}, {0.3f, 0.2f, 0.3f}, warm)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    render::SceneDrawList list;
    list.opaque = c.parts;
    const std::vector<render::LightPool> pools = render::LightPools::find(list, {0, 2, -20});
    ASSERT_EQ(pools.size(), c.pool ? 1u : 0u);
    if (!c.pool) continue;
    EXPECT_NEAR(pools[0].centre.y, c.groundY, 1e-4f);
    EXPECT_NEAR(pools[0].centre.x, 0, 1e-4f);
    EXPECT_GE(pools[0].radius, c.radiusAtLeast);
    render::WeatherTriangles t;
    render::LightPools::build(pools, 1.0f, {0, 2, -20}, t);
    ASSERT_FALSE(t.empty());
    // Brightest in the middle, black at the rim, in the lamp's colour.
    float middle = 0, rim = 1;
    for (const render::WeatherVertex& v : t) {
      // Vertices away from the lit surface are not part of the pool on it and would spoil both
      // readings.
      if (std::abs(v.position.y - c.groundY) > 0.1f) continue;
      const float out = glm::length(glm::vec2(v.position.x, v.position.z));
      // The lamps stand at x = z = 0, so distance from the origin is distance from the pool's
      // centre. The start values 0 and 1 make the checks below fail if no vertex is found at the
      // middle or the rim.
      if (out < 1e-3f) middle = std::max(middle, v.color.g);
      if (out > pools[0].radius * 0.99f) rim = std::min(rim, v.color.g);
    }
    EXPECT_GT(middle, 0.3f);
    EXPECT_EQ(rim, 0.0f);
    render::WeatherTriangles none;
    // With lamp light at zero the same pools must give no triangles at all, not black ones.
    render::LightPools::build(pools, 0.0f, {0, 2, -20}, none);
    EXPECT_TRUE(none.empty());
  }
}

}  // namespace
