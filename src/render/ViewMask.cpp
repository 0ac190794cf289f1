/*
 * Turns the round windows of screen-space UI occluders into triangles in device coordinates
 * (-1..1). build() covers the solid part around the windows, while window() gives the opening
 * itself, and only when a single occluder covers the screen. Both use the same polygon of kSides
 * corners, so the two shapes meet along one edge. World layers are skipped by both.
 */
#include "render/ViewMask.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::Vec2;

namespace {

// Where a ray from the centre of the square -1..1 leaves it.
Vec2 squareEdge(Vec2 dir) { return dir / std::max(std::abs(dir.x), std::abs(dir.y)); }

}  // namespace

std::vector<Vec2> ViewMask::build(const std::vector<UiLayer>& layers, Vec2 screenSize) {
  std::vector<Vec2> out;
  for (const UiLayer& layer : layers)
    if (!layer.world)
      for (const UiOccluder& o : layer.occluders) addRing(o, layer.pixelsPerUnit, screenSize, out);
  return out;
}

void ViewMask::addRing(const UiOccluder& o, float pixelsPerUnit, Vec2 screenSize, std::vector<Vec2>& out) {
  constexpr float kPi = 3.14159265358979f;
  // The n-gon's edges touch the window's ellipse from outside.
  const float corner = o.windowRadius / std::cos(kPi / float(kSides));
  // A window that reaches the picture's border leaves no ring to fill. The size test keeps
  // toDevice from dividing by zero.
  if (corner >= 1.0f || screenSize.x <= 0 || screenSize.y <= 0) return;
  const Vec2 centre = o.rect.center(), half = o.rect.size() * 0.5f;
  // Layout units become pixels, then a 0..1 share of the screen, then -1..1: pixel 480 of 1920
  // gives 0.25 and so -0.5.
  auto toDevice = [&](Vec2 unit) { return (centre + unit * half) * pixelsPerUnit / screenSize * 2.0f - 1.0f; };
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 2 * kPi * float(i) / float(kSides), a1 = 2 * kPi * float(i + 1) / float(kSides);
    const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    const Vec2 inner0 = toDevice(d0 * corner), inner1 = toDevice(d1 * corner);
    // Direction (0.6, 0.8) is stretched to (0.75, 1) on the border. The outer line follows the
    // rectangle's corners when kSides is a multiple of 8, as the diagonals are then among the
    // directions.
    const Vec2 outer0 = toDevice(squareEdge(d0)), outer1 = toDevice(squareEdge(d1));
    out.insert(out.end(), {inner0, outer0, outer1, inner0, outer1, inner1});
  }
}

std::vector<Vec2> ViewMask::window(const std::vector<UiLayer>& layers, Vec2 screenSize) {
  const UiOccluder* only = nullptr;
  float pixelsPerUnit = 1;
  for (const UiLayer& layer : layers) {
    if (layer.world) continue;
    for (const UiOccluder& o : layer.occluders) {
      // One fan describes one window, so a second occluder gives the empty result.
      if (only) return {};
      only = &o;
      pixelsPerUnit = layer.pixelsPerUnit;
    }
  }
  constexpr float kPi = 3.14159265358979f;
  if (!only || screenSize.x <= 0 || screenSize.y <= 0) return {};
  // Outside the picture nothing is drawn solid, so it must cover the screen.
  const platform::Rect onScreen{only->rect.min * pixelsPerUnit, only->rect.max * pixelsPerUnit};
  // Half a pixel of slack absorbs rounding: a right edge at 1919.6 still covers a screen 1920
  // wide.
  if (onScreen.min.x > 0.5f || onScreen.min.y > 0.5f || onScreen.max.x < screenSize.x - 0.5f ||
      onScreen.max.y < screenSize.y - 0.5f)
    return {};
  const float corner = only->windowRadius / std::cos(kPi / float(kSides));
  if (corner >= 1.0f) return {};
  const Vec2 centre = only->rect.center(), half = only->rect.size() * 0.5f;
  auto toDevice = [&](Vec2 unit) { return (centre + unit * half) * pixelsPerUnit / screenSize * 2.0f - 1.0f; };
  std::vector<Vec2> out;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 2 * kPi * float(i) / float(kSides), a1 = 2 * kPi * float(i + 1) / float(kSides);
    out.insert(out.end(), {toDevice({0, 0}), toDevice(Vec2(std::cos(a0), std::sin(a0)) * corner),
                           toDevice(Vec2(std::cos(a1), std::sin(a1)) * corner)});
  }
  return out;
}

}  // namespace render
