// The path mover keeps the loop it made from its way-points while none of
// them moved; every kind of edit to the way-points must still bend the path at
// once. Each case edits the scene between two frames and compares the loop
// with one worked out afresh from the way-points' world positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "characters/AIWayPoints.h"
#include "characters/BezierMover.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using platform::Vec3;

// Four way-points form an 8 by 6 rectangle under a container that is itself off the origin, so
// local and world positions differ and mixing them up shows. Other and Spare stand outside the
// container for the cases that change a parent or the list.
const char* kScene = R"({"objects": [
  {"name": "Path", "position": [1, 0, 2], "components": [
     {"type": "AIWayPoints", "waypoints": ["/Path/P0", "/Path/P1", "/Path/P2", "/Path/P3"]}],
   "children": [{"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [8, 0, 0]},
                {"name": "P2", "position": [8, 0, 6]}, {"name": "P3", "position": [0, 0, 6]}]},
  {"name": "Other", "position": [0, 3, 0]},
  {"name": "Spare", "position": [4, 0, -3]},
  {"name": "Man", "components": [{"type": "BezierMover", "waypointscontainer": "/Path", "speed": 3}]}]})";

// Two way-points at the same place have no direction between them; returning zero avoids a
// division by zero that would spread NaN through the curve.
Vec3 unitOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vec3(0.0f);
}

// The loop as the rule states it, from the way-points' current positions.
Vec3 expectedPoint(const std::vector<Vec3>& w, float handle, float t) {
  const int n = static_cast<int>(w.size());
  // Wraps an index round the loop in both directions. In C++ -1 % 4 is -1, so n is added before
  // the second remainder: (-1 + 4) % 4 = 3, the last way-point.
  auto at = [&](int k) { return w[static_cast<size_t>(((k % n) + n) % n)]; };
  // The direction towards the next way-point minus the direction towards the previous one, so the
  // path leaves a corner the way it came in. At P0, with its neighbours along +x and +z, this
  // gives (1, 0, -1) scaled to length 1.
  auto tangent = [&](int k) { return unitOrZero(unitOrZero(at(k + 1) - at(k)) - unitOrZero(at(k - 1) - at(k))); };
  // The whole part of t names the segment and the rest the place on it: 1.75 is three quarters of
  // the way from way-point 1 to 2.
  const int i = static_cast<int>(std::floor(t));
  const float u = std::clamp(t - static_cast<float>(i), 0.0f, 1.0f);
  const Vec3 p0 = at(i), p3 = at(i + 1);
  // The second handle points backwards from the segment's end, hence the minus. Both segments
  // meeting at a way-point use the same tangent there, which keeps the join smooth.
  const Vec3 p1 = p0 + tangent(i) * handle, p2 = p3 - tangent(i + 1) * handle;
  const float v = 1.0f - u;
  return v * v * v * p0 + 3.0f * u * v * v * p1 + 3.0f * u * u * v * p2 + u * u * u * p3;
}

// One change to a running scene, with the name that a failure reports. The mover is passed too,
// for the case that changes its own handle length.
struct Edit {
  const char* what;
  std::function<void(platform::Scene&, game::BezierMover&)> apply;
};

// The path must exist, as the result of find is dereferenced unchecked.
platform::SceneObject& at(platform::Scene& s, const char* path) { return *s.find(path); }

const Edit kEdits[] = {
    {"a way-point moves", [](platform::Scene& s, game::BezierMover&) {
       // The position is local to the container at (1, 0, 2), so the way-point lands at (11, 0,
       // 11) in the world.
       at(s, "/Path/P2").transform().setLocalPosition({10, 0, 9});
     }},
    {"the container moves", [](platform::Scene& s, game::BezierMover&) {
       at(s, "/Path").transform().setLocalPosition({-3, 1, 5});
     }},
    {"the container turns", [](platform::Scene& s, game::BezierMover&) {
       at(s, "/Path").transform().setLocalEulerAngles({0, 35, 0});
     }},
    {"the container grows", [](platform::Scene& s, game::BezierMover&) {
       at(s, "/Path").transform().setLocalScale({2, 1, 2});
     }},
    {"a way-point goes under another parent", [](platform::Scene& s, game::BezierMover&) {
       at(s, "/Path/P1").setParent(&at(s, "/Other"), false);
     }},
    {"the parent of a moved way-point moves", [](platform::Scene& s, game::BezierMover&) {
       // The way-point first gets a new parent, which is then moved: a mover that watched just the
       // original container would miss this.
       at(s, "/Path/P1").setParent(&at(s, "/Other"), false);
       at(s, "/Other").transform().setLocalPosition({2, 3, -4});
     }},
    {"the list is reversed", [](platform::Scene& s, game::BezierMover&) {
       // Nothing moves in this case; the order of the list alone changes, so comparing a set of
       // positions would not be enough to notice it.
       auto& list = at(s, "/Path").getComponent<game::AIWayPoints>()->waypoints;
       std::reverse(list.begin(), list.end());
     }},
    {"a way-point is replaced", [](platform::Scene& s, game::BezierMover&) {
       at(s, "/Path").getComponent<game::AIWayPoints>()->waypoints[3] = &at(s, "/Spare");
     }},
    {"a way-point is added", [](platform::Scene& s, game::BezierMover&) {
       // The loop grows from four segments to five, so the wrap from the last way-point to the
       // first moves as well.
       at(s, "/Path").getComponent<game::AIWayPoints>()->waypoints.push_back(&at(s, "/Spare"));
     }},
    {"the handles lengthen", [](platform::Scene&, game::BezierMover& m) { m.tangentLengths = 2.5f; }},
};

TEST(PathMoverEdits, EveryEditToTheWayPointsBendsThePathAtOnce) {
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE(edit.what);
    // A new engine for each case keeps the edits from adding up. The scene comes from the text
    // above, so the asset folder need not exist and the scene list is empty.
    platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
    engine.loadSceneFromJson("walk", kScene);
    platform::Scene& scene = *engine.scene();
    auto* mover = scene.find("/Man")->getComponent<game::BezierMover>();
    auto* points = scene.find("/Path")->getComponent<game::AIWayPoints>();
    engine.frames(10);  // the mover has made its loop and keeps it
    edit.apply(scene, *mover);

    std::vector<Vec3> w;
    // Read after the edit and before the next frame, so the expected loop is built from the
    // positions the mover must use in that frame.
    for (const platform::SceneObject* o : points->waypoints) w.push_back(o->transform().position());
    // The next step walks the edited loop: the walker ends on it.
    engine.frame();
    // Taking the mover's own path time leaves its speed out of the comparison: what is checked is
    // that it stands on the new curve, wherever it has got to.
    const Vec3 on = expectedPoint(w, mover->tangentLengths, mover->pathTime());
    EXPECT_LT(glm::length(mover->transform().position() - on), 1e-4f);
    // Reaches into the first four segments, with 0 and 1 falling exactly on way-points. With four
    // way-points, 3.2 and 3.9 lie on the closing segment back to the first.
    for (float t : {0.0f, 0.3f, 1.0f, 1.75f, 2.5f, 3.2f, 3.9f}) {
      const Vec3 got = mover->Plot(t);
      const Vec3 want = expectedPoint(w, mover->tangentLengths, t);
      EXPECT_LT(glm::length(got - want), 1e-4f) << "t " << t;
    }
  }
}

}  // namespace
