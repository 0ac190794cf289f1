#include "characters/BezierMover.h"

#include <algorithm>
#include <cmath>

#include "characters/AIWayPoints.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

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

void BezierMover::readWaypoints(const AIWayPoints* p) const {
  if (!p) {
    positions_.clear();
    segments_.clear();
    segmentsValid_ = false;
    return;
  }
  if (segmentsValid_ && segmentsStillHold(*p)) return;
  positions_.clear();
  tangents_.clear();
  segments_.clear();
  for (const platform::SceneObject* w : p->waypoints) positions_.push_back(w ? w->transform().position() : Vec3(0.0f));
  const int n = static_cast<int>(positions_.size());
  for (int k = 0; k < n; ++k) tangents_.push_back(tangent(k));
  for (int k = 0; k < n; ++k) {
    const size_t next = static_cast<size_t>((k + 1) % n);
    const Vec3& a = positions_[static_cast<size_t>(k)];
    const Vec3& b = positions_[next];
    segments_.push_back({a, a + tangents_[static_cast<size_t>(k)] * tangentLengths, b - tangents_[next] * tangentLengths, b});
  }
  rememberPoses(*p);
}

bool BezierMover::segmentsStillHold(const AIWayPoints& p) const {
  if (tangentLengths != readTangentLengths_ || p.waypoints != readList_) return false;
  size_t at = 0;
  for (const platform::SceneObject* w : p.waypoints) {
    for (const platform::SceneObject* o = w;; o = o->parent()) {
      const PoseLink& link = readPoses_[at++];
      if (link.object != o) return false;
      if (!o) break;
      if (link.version != o->transform().version()) return false;
    }
  }
  return true;
}

void BezierMover::rememberPoses(const AIWayPoints& p) const {
  readList_ = p.waypoints;
  readPoses_.clear();
  for (const platform::SceneObject* w : p.waypoints) {
    for (const platform::SceneObject* o = w; o; o = o->parent()) readPoses_.push_back({o, o->transform().version()});
    readPoses_.push_back({nullptr, 0});
  }
  readTangentLengths_ = tangentLengths;
  segmentsValid_ = true;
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
  readWaypoints(points());
  if (positions_.empty()) return transform().position();
  return plotRead(t);
}

Vec3 BezierMover::plotRead(float t) const {
  // floor(t), without the library call: the search runs this a dozen times
  // per walker and frame.
  int i = static_cast<int>(t);
  if (static_cast<float>(i) > t) --i;
  const float u = t - static_cast<float>(i);
  // The search stays within one loop and a little, so the wrap is rarely needed.
  const int n = static_cast<int>(segments_.size());
  int k = i;
  if (k >= n || k < 0) k = ((k % n) + n) % n;
  const Segment& s = segments_[static_cast<size_t>(k)];
  return CubicBezier(s.p0, s.p1, s.p2, s.p3, u);
}

void BezierMover::Move(bool /*progress*/) {
  // A loop needs two way-points; with fewer the object stays put.
  const AIWayPoints* p = points();
  if (!p || p->waypoints.size() < 2) return;

  readWaypoints(p);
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
