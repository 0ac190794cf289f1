#include "render/scene/ViewMask.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from inside the rectangle (in the picture's unit space) leaves it.
Vec2 rayOut(const platform::Rect& r, Vec2 dir) {
  float t = 1e9f;
  if (dir.x > 1e-6f) t = std::min(t, r.max.x / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, r.min.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, r.max.y / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, r.min.y / dir.y);
  return dir * std::max(t, 0.0f);
}

Vec2 ray(int i) {
  const float a = 2 * kPi * float(i) / float(ViewMask::kSides);
  return {std::cos(a), std::sin(a)};
}

// The picture's unit space: its centre at 0, its half size 1 along each axis.
struct UnitSpace {
  Vec2 centre, half;
  float pixelsPerUnit;
  Vec2 screenSize;
  Vec2 toDevice(Vec2 unit) const { return (centre + unit * half) * pixelsPerUnit / screenSize * 2.0f - 1.0f; }
  platform::Rect toUnit(const platform::Rect& r) const { return {(r.min - centre) / half, (r.max - centre) / half}; }
};

// Corners of the outer rectangle strictly between rays i and i + 1, in turn.
std::vector<Vec2> cornersBetween(const platform::Rect& outer, int i) {
  const float a0 = 2 * kPi * float(i) / float(ViewMask::kSides), a1 = 2 * kPi * float(i + 1) / float(ViewMask::kSides);
  std::vector<Vec2> found;
  for (Vec2 c : {outer.max, Vec2(outer.min.x, outer.max.y), outer.min, Vec2(outer.max.x, outer.min.y)}) {
    float a = std::atan2(c.y, c.x);
    if (a < 0) a += 2 * kPi;
    if (a > a0 + 1e-4f && a < a1 - 1e-4f) found.push_back(c);
  }
  std::sort(found.begin(), found.end(), [](Vec2 p, Vec2 q) {
    float a = std::atan2(p.y, p.x), b = std::atan2(q.y, q.x);
    if (a < 0) a += 2 * kPi;
    if (b < 0) b += 2 * kPi;
    return a < b;
  });
  return found;
}

}  // namespace

std::vector<Vec2> ViewMask::build(const std::vector<UiLayer>& layers, Vec2 screenSize) {
  std::vector<Vec2> out;
  for (const UiLayer& layer : layers)
    if (!layer.world)
      for (const UiOccluder& o : layer.occluders) addRing(o, layer.pixelsPerUnit, screenSize, out);
  return out;
}

void ViewMask::addRing(const UiOccluder& o, float pixelsPerUnit, Vec2 screenSize, std::vector<Vec2>& out) {
  // The n-gon's edges touch the window's ellipse from outside.
  const float corner = o.windowRadius / std::cos(kPi / float(kSides));
  if (corner >= 1.0f || screenSize.x <= 0 || screenSize.y <= 0) return;
  const UnitSpace unit{o.rect.center(), o.rect.size() * 0.5f, pixelsPerUnit, screenSize};
  // The solid area reaches the outer rectangle: the picture's own (-1..1)
  // or the one its edge colour fills round it.
  const platform::Rect outer = unit.toUnit(o.outer());
  for (int i = 0; i < kSides; ++i) {
    const Vec2 inner0 = unit.toDevice(ray(i) * corner), inner1 = unit.toDevice(ray(i + 1) * corner);
    // The outer edge from ray i to ray i + 1, round any corner between.
    std::vector<Vec2> edge{rayOut(outer, ray(i))};
    for (Vec2 c : cornersBetween(outer, i)) edge.push_back(c);
    edge.push_back(rayOut(outer, ray(i + 1)));
    for (size_t k = 0; k + 1 < edge.size(); ++k)
      out.insert(out.end(), {inner0, unit.toDevice(edge[k]), unit.toDevice(edge[k + 1])});
    out.insert(out.end(), {inner0, unit.toDevice(edge.back()), inner1});
  }
}

std::vector<Vec2> ViewMask::window(const std::vector<UiLayer>& layers, Vec2 screenSize) {
  float pixelsPerUnit = 1;
  const UiOccluder* only = screenFilling(layers, screenSize, pixelsPerUnit);
  return only ? fan(*only, pixelsPerUnit, screenSize, only->windowRadius) : std::vector<Vec2>();
}

const UiOccluder* ViewMask::screenFilling(const std::vector<UiLayer>& layers, Vec2 screenSize, float& pixelsPerUnit) {
  const UiOccluder* only = nullptr;
  for (const UiLayer& layer : layers) {
    if (layer.world) continue;
    for (const UiOccluder& o : layer.occluders) {
      if (only) return nullptr;
      only = &o;
      pixelsPerUnit = layer.pixelsPerUnit;
    }
  }
  if (!only || screenSize.x <= 0 || screenSize.y <= 0) return nullptr;
  // Outside the solid area nothing is drawn solid, so it must cover the screen.
  const platform::Rect onScreen{only->outer().min * pixelsPerUnit, only->outer().max * pixelsPerUnit};
  if (onScreen.min.x > 0.5f || onScreen.min.y > 0.5f || onScreen.max.x < screenSize.x - 0.5f ||
      onScreen.max.y < screenSize.y - 0.5f)
    return nullptr;
  return only;
}

std::vector<Vec2> ViewMask::fan(const UiOccluder& o, float pixelsPerUnit, Vec2 screenSize, float radius) {
  const float corner = radius / std::cos(kPi / float(kSides));
  if (corner >= 1.0f || radius <= 0.0f || screenSize.x <= 0 || screenSize.y <= 0) return {};
  const UnitSpace unit{o.rect.center(), o.rect.size() * 0.5f, pixelsPerUnit, screenSize};
  std::vector<Vec2> out;
  for (int i = 0; i < kSides; ++i)
    out.insert(out.end(), {unit.toDevice({0, 0}), unit.toDevice(ray(i) * corner), unit.toDevice(ray(i + 1) * corner)});
  return out;
}

}  // namespace render
