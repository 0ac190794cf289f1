/*
 * Plans a list of corners over the nearest navigation surface and walks the object along it.
 * setDestination fills path_ and restarts next_; each update checks that the surface is still
 * enabled, then advance sets the pace and spends the frame's distance corner by corner, and
 * turnTowards follows the heading. The path counts as finished once next_ passes the last corner.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace platform {

SNIPER_DEFINE_TYPE(NavAgent, "NavAgent", [](auto& t) {
  t.field("speed", &NavAgent::speed);
  t.field("angularSpeed", &NavAgent::angularSpeed);
  t.field("acceleration", &NavAgent::acceleration);
  t.field("stoppingDistance", &NavAgent::stoppingDistance);
  t.field("radius", &NavAgent::radius);
  t.field("height", &NavAgent::height);
  t.field("autoBraking", &NavAgent::autoBraking);
  t.field("updateRotation", &NavAgent::updateRotation);
  t.field("isStopped", &NavAgent::isStopped);
  t.operation("ResetPath", &NavAgent::resetPath);
})

namespace {
constexpr float kArrived = 1e-3f;
// How far from the surface a destination may lie and still be planned to.
const Vec3 kDestinationReach(5.0f, 5.0f, 5.0f);
}  // namespace

// Half extents of the search box around a point; the defaults, radius 0.5 and height 2, give 1
// across and 2 up and down.
Vec3 NavAgent::searchExtents() const {
  const float across = std::max(1.0f, 2.0f * radius);
  return {across, std::max(2.0f, height), across};
}

// The agent does not own surface_, and the pointer is only compared with the enabled list, never
// dereferenced, because the surface may be gone.
bool NavAgent::surfaceStillThere() const {
  const auto& all = NavSurface::enabled();
  return surface_ && std::find(all.begin(), all.end(), surface_) != all.end();
}

bool NavAgent::setDestination(const Vec3& target) {
  NavSurface* surface = NavMesh::surfaceNear(scene(), transform().position(), searchExtents());
  if (!surface) return false;
  std::vector<Vec3> corners;
  const NavPathStatus status =
      surface->mesh()->findPath(transform().position(), target, glm::max(searchExtents(), kDestinationReach), corners);
  if (status == NavPathStatus::Invalid || corners.empty()) return false;
  // The first corner is the start snapped onto the surface, a hair off the
  // object; heading there first would turn the agent for nothing.
  const Vec3 from = transform().position();
  // Height is ignored in this test, and one corner is kept even if it is close, so a successful
  // plan leaves hasPath() true.
  while (corners.size() > 1 && glm::length(Vec2(corners[0].x - from.x, corners[0].z - from.z)) < 0.1f)
    corners.erase(corners.begin());
  surface_ = surface;
  path_ = std::move(corners);
  // pace_ is left alone, so an agent given a new destination on the move does not start again from
  // rest.
  next_ = 0;
  destination_ = target;
  status_ = status;
  return true;
}

void NavAgent::resetPath() {
  path_.clear();
  next_ = 0;
  pace_ = 0.0f;
  velocity_ = Vec3(0.0f);
}

float NavAgent::remainingDistance() const {
  if (!hasPath()) return 0.0f;
  float d = glm::length(path_[next_] - transform().position());
  for (size_t i = next_ + 1; i < path_.size(); ++i) d += glm::length(path_[i] - path_[i - 1]);
  return d;
}

bool NavAgent::warp(const Vec3& position) {
  NavSurface* surface = NavMesh::surfaceNear(scene(), position, searchExtents());
  if (!surface) return false;
  Vec3 on;
  surface->mesh()->nearest(position, searchExtents(), on);
  resetPath();
  transform().setPosition(on);
  return true;
}

bool NavAgent::isOnNavMesh() const {
  return NavMesh::surfaceNear(scene(), transform().position(), searchExtents()) != nullptr;
}

void NavAgent::update() {
  if (!hasPath()) return;
  if (!surfaceStillThere()) {
    resetPath();
    return;
  }
  const float dt = engine().time().deltaTime;
  // The path is kept, so clearing isStopped resumes it, speeding up from zero.
  if (isStopped) {
    pace_ = 0.0f;
    velocity_ = Vec3(0.0f);
    return;
  }
  if (dt > 0.0f) advance(dt);
}

void NavAgent::advance(float dt) {
  const float remaining = remainingDistance();
  const float ahead = remaining - stoppingDistance;
  if (ahead <= kArrived) {
    pace_ = 0.0f;
    velocity_ = Vec3(0.0f);
    // Stopping short by stoppingDistance keeps the path, so remainingDistance() still reports the
    // gap; the path is dropped only at its very end.
    if (remaining <= kArrived) resetPath();
    return;
  }
  float wanted = std::max(0.0f, speed);
  // The speed from which braking at `acceleration` stops within `ahead`. With acceleration 8 and
  // 0.25 left it is sqrt(2 * 8 * 0.25) = 2.
  if (autoBraking && acceleration > 0.0f) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * ahead));
  // Pace moves towards the wanted speed by at most acceleration * dt, 0.16 for 8 over 0.02
  // seconds. Without a positive acceleration it jumps there.
  pace_ = acceleration > 0.0f ? pace_ + std::clamp(wanted - pace_, -acceleration * dt, acceleration * dt) : wanted;

  // Walk the path itself, corner by corner, so the agent never leaves the surface.
  Vec3 at = transform().position();
  // Capped by `ahead` so that a long frame cannot carry the agent past its stopping point.
  float budget = std::min(pace_ * dt, ahead);
  Vec3 heading(0.0f);
  while (budget > 0.0f && next_ < path_.size()) {
    const Vec3 toCorner = path_[next_] - at;
    const float d = glm::length(toCorner);
    if (d > 1e-6f) heading = toCorner / d;
    if (d <= budget) {
      at = path_[next_];
      budget -= d;
      ++next_;
    } else {
      at += heading * budget;
      budget = 0.0f;
    }
  }
  transform().setPosition(at);
  velocity_ = heading * pace_;
  if (updateRotation) turnTowards(heading, dt);
  if (!hasPath()) {
    pace_ = 0.0f;
    velocity_ = Vec3(0.0f);
  }
}

void NavAgent::turnTowards(const Vec3& direction, float dt) {
  const Vec2 flat(direction.x, direction.z);
  if (glm::length(flat) < 1e-4f) return;
  // Yaw is measured from +z towards +x, so a heading along +x gives 90 degrees.
  const Quat goal = glm::angleAxis(std::atan2(flat.x, flat.y), Vec3(0, 1, 0));
  const Quat now = transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value; the minimum
  // keeps rounding from pushing acos out of its domain.
  const float cosine = std::min(1.0f, std::abs(glm::dot(now, goal)));
  const float angle = 2.0f * std::acos(cosine);  // radians between the two
  const float step = glm::radians(std::max(0.0f, angularSpeed)) * dt;
  // At 120 degrees per second and 0.02 seconds the step is 2.4 degrees, so a 90 degree turn
  // advances by 2.4 / 90 of the way. The tiny-angle test avoids dividing by almost zero.
  transform().setRotation(angle <= step || angle < 1e-6f ? goal : glm::slerp(now, goal, step / angle));
}

}  // namespace platform
