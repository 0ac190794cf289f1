// Moves its object at a constant speed along a smooth closed loop through the
// way-points of an AIWayPoints container, facing along the loop. Character
// components switch it on and off and set its speed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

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
  // The four control points of the segment from way-point k to k + 1.
  struct Segment {
    platform::Vec3 p0, p1, p2, p3;
  };
  // One object on the way from a way-point up to the scene root, with the
  // version of its pose when the segments were made.
  struct PoseLink {
    const platform::SceneObject* object;
    uint64_t version;
  };

  const AIWayPoints* points() const;
  // Makes the loop's segments from the way-points' world positions, and the
  // table of arc lengths along them. The tangents are worked out once per
  // way-point, not twice per evaluation; and as long as no way-point, no
  // ancestor of one and not the list itself changed, the segments of the
  // last round still hold and nothing is read again.
  void readWaypoints(const AIWayPoints* p) const;
  void measureArcs() const;
  bool segmentsStillHold(const AIWayPoints& p) const;
  void rememberPoses(const AIWayPoints& p) const;
  platform::Vec3 plotRead(float t) const;
  platform::Vec3 slopeRead(float t) const;
  // The parameter one step from here: from the arc-length table, then put
  // at exactly that straight-line distance; false if that fails.
  bool stepAlong(const platform::Vec3& here, float step, float& found) const;
  float arcAt(float t) const;
  // The parameter found by halving the next segment's worth of the loop, for
  // an object that is not where the mover left it.
  float searchFrom(const platform::Vec3& here, float step) const;
  platform::Vec3 waypoint(int k) const;
  platform::Vec3 tangent(int k) const;

  mutable std::vector<platform::Vec3> positions_;
  mutable std::vector<platform::Vec3> tangents_;
  mutable std::vector<Segment> segments_;
  // Length of the loop from its start to each of the segments' sample
  // points (kArcSamples per segment, then the whole loop's length).
  mutable std::vector<float> arcs_;
  // What the segments were made from: the list, each way-point's chain of
  // poses (each chain ends with a null object), the handle length.
  mutable std::vector<platform::SceneObject*> readList_;
  mutable std::vector<PoseLink> readPoses_;
  mutable float readTangentLengths_ = 0.0f;
  mutable bool segmentsValid_ = false;

  float time = 0.0f;
  // Where the last move left the object, and at which parameter: from there
  // the next step follows the table; from anywhere else it is searched for.
  platform::Vec3 placed_{0.0f};
  float placedTime_ = 0.0f;
  bool hasPlaced_ = false;
};

}  // namespace game
