// Moves its object at a constant speed along a smooth closed loop through the
// way-points of an AIWayPoints container, facing along the loop. Character
// components switch it on and off and set its speed.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/TypeInfo.h"

namespace game {

class AIWayPoints;

class BezierMover : public platform::Component {
  SNIPER_COMPONENT(BezierMover)
 public:
  platform::SceneObject* waypointscontainer = nullptr;
  float tangentLengths = 1.0f;
  float speed = 1.0f;

  void update() override { Move(false); }
  void Move(bool progress);
  platform::Vec3 Plot(float t) const;
  static platform::Vec3 CubicBezier(const platform::Vec3& p0, const platform::Vec3& p1, const platform::Vec3& p2,
                                    const platform::Vec3& p3, float t);
  float pathTime() const { return time; }

 private:
  const AIWayPoints* points() const;
  // The way-points' world positions, read once per evaluation round: nothing
  // moves them while one frame's search runs.
  void readWaypoints() const;
  platform::Vec3 plotRead(float t) const;
  platform::Vec3 waypoint(int k) const;
  platform::Vec3 tangent(int k) const;

  mutable std::vector<platform::Vec3> positions_;

  float time = 0.0f;
};

}  // namespace game
