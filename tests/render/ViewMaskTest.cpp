// The depth mask under a scope's ring: it must never cover a pixel the
// window shows, and must cover the solid ring round it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/scene/ViewMask.h"

namespace {

using platform::Vec2;

// Twice the signed area of the triangle a, b, p: its sign tells which side of the line from a to b
// the point lies on, and it is zero on the line.
float cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The list is flat, three vertices to a triangle. Either winding is accepted, because a point is
// inside when the three edge tests agree in sign, whichever sign that is. A triangle collapsed to
// a single point gives zero three times and so counts as covering everything.
bool covered(const std::vector<Vec2>& triangles, Vec2 p) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const float d0 = cross(triangles[i], triangles[i + 1], p), d1 = cross(triangles[i + 1], triangles[i + 2], p),
                d2 = cross(triangles[i + 2], triangles[i], p);
    // Points on a shared edge count as inside (rounding may put them a hair outside both).
    constexpr float e = 1e-5f;
    // For (0,0), (1,0), (0,1) the point (0.25,0.25) gives 0.25, 0.5, 0.25: no negative, so inside.
    // The point (1,1) gives 1, -1, 1: mixed signs, so outside.
    const bool negative = d0 < -e || d1 < -e || d2 < -e, positive = d0 > e || d1 > e || d2 > e;
    if (!(negative && positive)) return true;
  }
  return false;
}

TEST(ViewMaskTest, CoversTheRingAndNeverTheWindow) {
  struct Case {
    const char* what;
    platform::Rect rect;
    float pixelsPerUnit;
    Vec2 screen;
  };
  // In the second case canvas units 280..1000 become pixels 560..2000 of 2560, so a build that
  // ignored the density would put the ring in the wrong place.
  const Case cases[] = {
      {"whole screen", {{0, 0}, {1280, 720}}, 1.0f, {1280, 720}},
      {"square in the middle, canvas at half density", {{280, 0}, {1000, 720}}, 2.0f, {2560, 1440}},
  };
  constexpr float kWindow = 0.97f;
  for (const Case& c : cases) {
    render::UiLayer layer;
    layer.pixelsPerUnit = c.pixelsPerUnit;
    layer.occluders.push_back({c.rect, kWindow});
    render::UiLayer world;
    world.world = true;
    world.occluders.push_back({c.rect, kWindow});  // world canvases never mask the screen
    const auto triangles = render::ViewMask::build({layer, world}, c.screen);
    // Six vertices are two triangles for each side of the ring. The exact count also fails if the
    // world layer adds triangles of its own.
    ASSERT_EQ(triangles.size(), size_t(render::ViewMask::kSides) * 6) << c.what;
    const Vec2 centre = c.rect.center(), half = c.rect.size() * 0.5f;
    int ringSamples = 0;
    for (int y = 0; y <= 60; ++y)
      for (int x = 0; x <= 60; ++x) {
        const Vec2 unit{float(x) / 30.0f - 1.0f, float(y) / 30.0f - 1.0f};  // over the picture, -1..1
        // From picture to canvas units, to pixels, to device -1..1. In the second case unit.x = 1
        // goes 640 + 360 = 1000, then 2000 pixels, then 2000 / 2560 * 2 - 1 = 0.5625.
        const Vec2 device = (centre + unit * half) * c.pixelsPerUnit / c.screen * 2.0f - 1.0f;
        const float d = std::hypot(unit.x, unit.y);
        const bool hit = covered(triangles, device);
        if (d < kWindow) {
          EXPECT_FALSE(hit) << c.what << " masks the window at " << unit.x << "," << unit.y;
        }
        // The ring's inner edge is a polygon, not a circle, so samples from 0.97 to about 0.98 are
        // left unjudged. Samples on the picture's outer border are skipped too.
        if (d > kWindow * 1.01f && std::abs(unit.x) < 0.999f && std::abs(unit.y) < 0.999f) {
          EXPECT_TRUE(hit) << c.what << " leaves the ring open at " << unit.x << "," << unit.y;
          ++ringSamples;
        }
      }
    // Without this the ring check could pass by never having sampled the ring.
    EXPECT_GT(ringSamples, 100) << c.what;
  }
}

TEST(ViewMaskTest, ARoundWindowMasksTheEdgeColourRoundItToTheScreensEdges) {
  struct Case {
    const char* what;
    Vec2 screen;
  };
  const Case cases[] = {{"16:9", {1280, 720}}, {"20:9", {1600, 720}}, {"4:3", {960, 720}}, {"portrait", {720, 1280}}};
  constexpr float kWindow = 0.95f;
  for (const Case& c : cases) {
    const float side = std::min(c.screen.x, c.screen.y);
    const Vec2 centre = c.screen * 0.5f;
    render::UiLayer layer;
    // The picture is the largest centred square, 280..1000 across on 1280x720. The third member
    // spans the whole screen, and the mask has to reach that far.
    layer.occluders.push_back({{centre - side * 0.5f, centre + side * 0.5f}, kWindow, {{0, 0}, c.screen}});
    const auto mask = render::ViewMask::build({layer}, c.screen);
    const auto window = render::ViewMask::window({layer}, c.screen);
    ASSERT_EQ(window.size(), size_t(render::ViewMask::kSides) * 3) << c.what;
    for (int y = 0; y <= 64; ++y)
      for (int x = 0; x <= 64; ++x) {
        const Vec2 pixel{c.screen.x * float(x) / 64.0f, c.screen.y * float(y) / 64.0f};
        const Vec2 device = pixel / c.screen * 2.0f - 1.0f;
        // Measured in pixels against half the short side, so the window is a true circle at each
        // aspect ratio.
        const float d = glm::length(pixel - centre) / (side * 0.5f);
        if (d < kWindow) {
          EXPECT_FALSE(covered(mask, device)) << c.what << " masks the window at " << pixel.x << "," << pixel.y;
          EXPECT_TRUE(covered(window, device)) << c.what << " leaves out of the copy " << pixel.x << "," << pixel.y;
        }
        if (d > kWindow * 1.03f) {
          EXPECT_TRUE(covered(mask, device)) << c.what << " leaves the surround open at " << pixel.x << "," << pixel.y;
        }
      }
  }
}

TEST(ViewMaskTest, NothingToMaskWithoutARing) {
  render::UiLayer layer;
  EXPECT_TRUE(render::ViewMask::build({layer}, {1280, 720}).empty());
  // The window takes 0.9999 of the half size, which leaves a ring only 0.005 units wide in this
  // 100-unit picture.
  layer.occluders.push_back({{{0, 0}, {100, 100}}, 0.9999f});  // too thin a ring for the n-gon
  EXPECT_TRUE(render::ViewMask::build({layer}, {1280, 720}).empty());
}

// An empty result means there is no single window to copy through. That covers no scope, two
// scopes, and one whose picture leaves part of the screen uncovered.
TEST(ViewMaskTest, TheViewIsCopiedThroughTheOneWindowThatFillsTheScreen) {
  const platform::Rect screen{{0, 0}, {1280, 720}};
  auto layerWith = [](std::vector<render::UiOccluder> occluders) {
    render::UiLayer layer;
    layer.occluders = std::move(occluders);
    return layer;
  };
  struct Case {
    const char* what;
    std::vector<render::UiOccluder> occluders;
    bool window;
  };
  const Case cases[] = {
      {"one scope over the screen", {{screen, 0.97f}}, true},
      {"no scope", {}, false},
      {"two scopes", {{screen, 0.97f}, {screen, 0.9f}}, false},
      {"a scope that leaves the sides open", {{{{280, 0}, {1000, 720}}, 0.97f}}, false},
  };
  for (const Case& c : cases) {
    const auto window = render::ViewMask::window({layerWith(c.occluders)}, {1280, 720});
    ASSERT_EQ(window.size(), c.window ? size_t(render::ViewMask::kSides) * 3 : 0u) << c.what;
    if (!c.window) continue;
    // Every point of the window and everything the mask leaves open is copied.
    const auto mask = render::ViewMask::build({layerWith(c.occluders)}, {1280, 720});
    for (int y = -20; y <= 20; ++y)
      for (int x = -20; x <= 20; ++x) {
        // Dividing by 20.5 keeps the outermost samples at about 0.976, just inside the screen's
        // border.
        const Vec2 device{float(x) / 20.5f, float(y) / 20.5f};
        // The two shapes may overlap but must leave no gap, or a pixel there would be neither
        // copied nor masked.
        EXPECT_TRUE(covered(window, device) || covered(mask, device)) << c.what << " at " << device.x << "," << device.y;
        if (std::hypot(device.x, device.y) < 0.97f) {
          EXPECT_TRUE(covered(window, device)) << c.what;
        }
      }
  }
}

}  // namespace
