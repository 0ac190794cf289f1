/*
 * Walks an object round a closed loop of cubic Bezier segments, covering speed times frame time as
 * a straight-line distance. Move drives it: readWaypoints refreshes the cached segments and arc
 * table, stepAlong finds the new curve parameter from that table, and searchFrom takes over by
 * bisection when it cannot. The parameter time counts segments: its whole part picks the segment,
 * its fraction the place on it. plotRead, slopeRead and arcAt rely on the caches being filled
 * first.
 */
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
constexpr int kArcSamples = 16;
// Straight-line refinements of the table's guess: each squares its error.
constexpr int kRefinements = 3;
constexpr float kStepTolerance = 1e-4f;

// Coinciding points have no direction; zero avoids a division that would spread NaN into the
// segments.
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
    // Empty positions tell Plot that there is no loop, and it answers with the object's own
    // position.
    positions_.clear();
    segments_.clear();
    segmentsValid_ = false;
    return;
  }
  if (segmentsValid_ && segmentsStillHold(*p)) return;
  positions_.clear();
  tangents_.clear();
  segments_.clear();
  // A null entry becomes the origin instead of being dropped, so the count stays equal to the list
  // size that Move wraps by.
  for (const platform::SceneObject* w : p->waypoints) positions_.push_back(w ? w->transform().position() : Vec3(0.0f));
  const int n = static_cast<int>(positions_.size());
  for (int k = 0; k < n; ++k) tangents_.push_back(tangent(k));
  for (int k = 0; k < n; ++k) {
    const size_t next = static_cast<size_t>((k + 1) % n);
    const Vec3& a = positions_[static_cast<size_t>(k)];
    const Vec3& b = positions_[next];
    // The inner control points lie along the tangents, forward from a and back from b, so
    // neighbouring segments meet in the same direction.
    segments_.push_back({a, a + tangents_[static_cast<size_t>(k)] * tangentLengths, b - tangents_[next] * tangentLengths, b});
  }
  measureArcs();
  rememberPoses(*p);
}

// Stores the running length at 16 samples per segment, then the total: 3 segments give 49 entries,
// and entry 16 is the length where the second segment begins.
void BezierMover::measureArcs() const {
  arcs_.clear();
  float length = 0.0f;
  for (const Segment& s : segments_) {
    Vec3 before = s.p0;
    for (int j = 0; j < kArcSamples; ++j) {
      arcs_.push_back(length);
      const Vec3 next = CubicBezier(s.p0, s.p1, s.p2, s.p3, static_cast<float>(j + 1) / kArcSamples);
      length += glm::length(next - before);
      before = next;
    }
  }
  arcs_.push_back(length);
}

// A parent can move a way-point too, so versions are compared up the whole parent chain, in the
// order rememberPoses stored them. The first differing link returns, which keeps the index inside
// readPoses_.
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
  // The remainder keeps the sign of k, hence the added n: with n = 4, k = -1 gives 3, the last
  // way-point.
  const int i = ((k % n) + n) % n;
  return positions_[static_cast<size_t>(i)];
}

Vec3 BezierMover::tangent(int k) const {
  const Vec3 w = waypoint(k);
  // With two way-points both neighbours are the same point, so the tangent is zero and the
  // segments are straight lines.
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
  // floor(t), without the library call: every walker runs this a few times
  // a frame.
  int i = static_cast<int>(t);
  // The cast cuts towards zero, so negatives need one less: -0.25 gives 0, then -1, and u is 0.75.
  if (static_cast<float>(i) > t) --i;
  const float u = t - static_cast<float>(i);
  // The search stays within one loop and a little, so the wrap is rarely needed.
  const int n = static_cast<int>(segments_.size());
  int k = i;
  if (k >= n || k < 0) k = ((k % n) + n) % n;
  const Segment& s = segments_[static_cast<size_t>(k)];
  return CubicBezier(s.p0, s.p1, s.p2, s.p3, u);
}

// Derivative of the curve by t. It must split t as plotRead does, or the refinement in stepAlong
// would use the slope of another segment.
Vec3 BezierMover::slopeRead(float t) const {
  int i = static_cast<int>(t);
  if (static_cast<float>(i) > t) --i;
  const float u = std::clamp(t - static_cast<float>(i), 0.0f, 1.0f);
  const int n = static_cast<int>(segments_.size());
  int k = i;
  if (k >= n || k < 0) k = ((k % n) + n) % n;
  const Segment& s = segments_[static_cast<size_t>(k)];
  const float v = 1.0f - u;
  return 3.0f * v * v * (s.p1 - s.p0) + 6.0f * u * v * (s.p2 - s.p1) + 3.0f * u * u * (s.p3 - s.p2);
}

float BezierMover::arcAt(float t) const {
  const int samples = static_cast<int>(arcs_.size()) - 1;
  const float x = t * static_cast<float>(kArcSamples);
  // Capped so that entry j + 1 exists even at the end of the loop. For t = 1.25, x is 20 and the
  // result is entry 20 itself.
  const int j = std::clamp(static_cast<int>(x), 0, samples - 1);
  const float f = x - static_cast<float>(j);
  const auto at = static_cast<size_t>(j);
  return arcs_[at] + f * (arcs_[at + 1] - arcs_[at]);
}

bool BezierMover::stepAlong(const Vec3& here, float step, float& found) const {
  if (step == 0.0f) {
    found = time;
    return true;
  }
  const int n = static_cast<int>(segments_.size());
  const int samples = static_cast<int>(arcs_.size()) - 1;
  const float loop = arcs_.back();
  if (!(loop > 0.0f)) return false;
  // The table covers one round, 0 to n.
  const float laps = std::floor(time / static_cast<float>(n)) * static_cast<float>(n);
  const float start = time - laps;
  float want = arcAt(start) + step;
  int j = std::clamp(static_cast<int>(start * static_cast<float>(kArcSamples)), 0, samples - 1);
  float wrapped = 0.0f;
  // Walks to the table piece holding want. With a loop of 40, a start at 38 and a step of 5, want
  // is 43; past the last sample it becomes 3, and wrapped adds n so that t keeps growing.
  for (int walked = 0; want >= arcs_[static_cast<size_t>(j) + 1]; ++walked) {
    if (walked > samples) return false;
    if (++j == samples) {
      j = 0;
      want -= loop;
      wrapped += static_cast<float>(n);
    }
  }
  const auto at = static_cast<size_t>(j);
  const float piece = arcs_[at + 1] - arcs_[at];
  const float f = piece > 0.0f ? (want - arcs_[at]) / piece : 0.0f;
  float t = laps + wrapped + (static_cast<float>(j) + f) / static_cast<float>(kArcSamples);
  // The table measures along the curve; the step is a straight line from
  // here. Newton's method closes the small difference.
  for (int i = 0; i < kRefinements; ++i) {
    const Vec3 d = plotRead(t) - here;
    const float distance = glm::length(d);
    const float miss = distance - step;
    if (std::fabs(miss) <= kStepTolerance || distance <= 0.0f) break;
    const float slope = glm::dot(slopeRead(t), d) / distance;
    // The slope is how fast the distance from here grows with t; at zero or below, the correction
    // would divide by zero or go the wrong way. The negated test also refuses NaN.
    if (!(slope > 0.0f)) return false;
    t -= miss / slope;
  }
  // A frame moves at most one segment on, as the search does; a tiny step
  // may come out a rounding error short of where it started.
  if (t < time && t > time - kSearchWidth) t = time;
  if (!(t >= time && t <= time + 1.0f)) return false;
  found = t;
  return true;
}

// Halves a range one segment wide until it is at most 0.0001, which takes 14 rounds. A step longer
// than the range can cover ends near time + 1.
float BezierMover::searchFrom(const Vec3& here, float step) const {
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
  return mid;
}

void BezierMover::Move(bool /*progress*/) {
  // A loop needs two way-points; with fewer the object stays put.
  const AIWayPoints* p = points();
  if (!p || p->waypoints.size() < 2) return;

  readWaypoints(p);
  // The absolute value means a negative speed also walks forwards.
  const float step = std::fabs(speed * engine().time().deltaTime);
  const Vec3 here = transform().position();
  float mid = 0.0f;
  // stepAlong assumes that the object stands on the curve at time. On the first move, or after
  // other code changed the position or time, that may not hold, so the search runs instead.
  const bool leftAsPlaced = hasPlaced_ && here == placed_ && time == placedTime_;
  if (!(leftAsPlaced && stepAlong(here, step, mid))) mid = searchFrom(here, step);
  // The loop repeats every n segments; keeping the parameter small keeps the
  // search precise however long the walker has been walking.
  const float n = static_cast<float>(p->waypoints.size());
  time = mid >= n ? mid - n : mid;

  const Vec3 at = plotRead(time);
  transform().setPosition(at);
  const Vec3 ahead = plotRead(time + kFacingLead) - at;
  if (glm::length(ahead) > 0.0f) transform().lookAt(at + ahead);
  // Read back from the transform, because the next call compares it exactly with what position()
  // returns.
  placed_ = transform().position();
  placedTime_ = time;
  hasPlaced_ = true;
}

}  // namespace game
