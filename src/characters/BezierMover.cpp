#include "characters/BezierMover.h"

#include <algorithm>
#include <cmath>

#include "characters/AIWayPoints.h"
#include "platform/Engine.h"

namespace game {

using platform::Vec3;

SNIPER_DEFINE_TYPE(BezierMover, "BezierMover", [](auto& t) {
  t.field("waypointscontainer", &BezierMover::waypointscontainer);
  t.field("tangentLengths", &BezierMover::tangentLengths);
  t.field("speed", &BezierMover::speed);
  t.field("time", &BezierMover::time);
})

namespace {
constexpr float kSearchWidth = 0.0001f;
constexpr float kFacingLead = 0.001f;
constexpr int kMaxSearchSteps = 32;

Vec3 unitOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vec3(0.0f);
}
}  // namespace

const AIWayPoints* BezierMover::points() const {
  return waypointscontainer ? waypointscontainer->getComponent<AIWayPoints>() : nullptr;
}

void BezierMover::readWaypoints() const {
  positions_.clear();
  const AIWayPoints* p = points();
  if (!p) return;
  for (const platform::SceneObject* w : p->waypoints) positions_.push_back(w ? w->transform().position() : Vec3(0.0f));
}

Vec3 BezierMover::waypoint(int k) const {
  const int n = static_cast<int>(positions_.size());
  const int i = ((k % n) + n) % n;
  return positions_[static_cast<size_t>(i)];
}

Vec3 BezierMover::tangent(int k) const {
  const Vec3 w = waypoint(k);
  return unitOrZero(unitOrZero(waypoint(k + 1) - w) - unitOrZero(waypoint(k - 1) - w));
}

Vec3 BezierMover::CubicBezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  const float v = 1.0f - u;
  return v * v * v * p0 + 3.0f * u * v * v * p1 + 3.0f * u * u * v * p2 + u * u * u * p3;
}

Vec3 BezierMover::Plot(float t) const {
  readWaypoints();
  if (positions_.empty()) return transform().position();
  return plotRead(t);
}

Vec3 BezierMover::plotRead(float t) const {
  const int i = static_cast<int>(std::floor(t));
  const float u = t - static_cast<float>(i);
  const Vec3 a = waypoint(i);
  const Vec3 b = waypoint(i + 1);
  return CubicBezier(a, a + tangent(i) * tangentLengths, b - tangent(i + 1) * tangentLengths, b, u);
}

void BezierMover::Move(bool /*progress*/) {
  // A loop needs two way-points; with fewer the object stays put.
  const AIWayPoints* p = points();
  if (!p || p->waypoints.size() < 2) return;

  readWaypoints();
  const float step = speed * engine().time().deltaTime;
  const Vec3 here = transform().position();
  float lo = time;
  float hi = time + 1.0f;
  float mid = (lo + hi) / 2.0f;
  // The iteration cap only matters where floats run out of precision.
  for (int i = 0; i < kMaxSearchSteps && hi - lo > kSearchWidth; ++i) {
    const Vec3 d = here - plotRead(mid);
    if (glm::dot(d, d) > step * step)
      hi = mid;
    else
      lo = mid;
    mid = (lo + hi) / 2.0f;
  }
  // The loop repeats every n segments; keeping the parameter small keeps the
  // search precise however long the walker has been walking.
  const float n = static_cast<float>(p->waypoints.size());
  time = mid >= n ? mid - n : mid;

  const Vec3 at = plotRead(time);
  transform().setPosition(at);
  const Vec3 ahead = plotRead(time + kFacingLead) - at;
  if (glm::length(ahead) > 0.0f) transform().lookAt(at + ahead);
}

}  // namespace game
