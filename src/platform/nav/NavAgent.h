// Moves its object over the navigation surface to a destination, every frame
// in scaled time: along the shortest path's corners, speeding up and slowing
// down by `acceleration`, braking to stop `stoppingDistance` short of the end,
// turning towards where it goes at `angularSpeed`. Agents do not steer round
// one another. A destination that cannot be reached takes the agent to the
// nearest point it can reach.
// Depends on the navigation folder and the scene core; knows no game class.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/NavMeshData.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class NavSurface;

class NavAgent : public Component {
  SNIPER_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool autoBraking = true;
  bool updateRotation = true;
  bool isStopped = false;

  // Plans a path from where the object stands; false (keeping the old path)
  // when the agent is not on a surface or nothing leads towards target.
  bool setDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  bool hasPath() const { return next_ < path_.size(); }
  NavPathStatus pathStatus() const { return status_; }
  // Along the path from the object's position; 0 without a path.
  float remainingDistance() const;
  Vec3 velocity() const { return velocity_; }
  // The corners still ahead, the next one first.
  std::vector<Vec3> corners() const { return {path_.begin() + static_cast<long>(next_), path_.end()}; }
  void resetPath();
  // Moves the object to the nearest surface point at once, dropping the path.
  bool warp(const Vec3& position);
  bool isOnNavMesh() const;

  void update() override;
  void onDisable() override { resetPath(); }

 private:
  Vec3 searchExtents() const;
  bool surfaceStillThere() const;
  void advance(float dt);
  void turnTowards(const Vec3& direction, float dt);

  NavSurface* surface_ = nullptr;
  std::vector<Vec3> path_;
  size_t next_ = 0;
  Vec3 destination_{0.0f};
  Vec3 velocity_{0.0f};
  float pace_ = 0.0f;  // current speed along the path
  NavPathStatus status_ = NavPathStatus::Invalid;
};

}  // namespace platform
