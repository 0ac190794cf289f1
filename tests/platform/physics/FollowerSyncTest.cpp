// Colliders that follow their transforms are passed over by the sync while
// nothing they hang from changed. Each case moves a collider by a different
// route, twice, frame after frame, and rays must find it where it went and not
// where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace physicstest;
using platform::RaycastHit;
using platform::Vec3;

namespace {

// A squad holding a guard with a hit box, a lone crate, a trigger two levels
// down, an empty holder, and a wall far behind everything.
const char* kScene = R"(
  {"name": "Squad", "children": [
    {"name": "Guard", "position": [0, 0, 10], "children": [
      {"name": "Body", "tag": "body", "position": [0, 1, 0],
       "components": [{"type": "BoxCollider", "size": [0.6, 1.0, 0.4]}]}]}]},
  {"name": "Crate", "position": [0, 5, 10], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
  {"name": "Zone", "children": [{"name": "Mid", "children": [
    {"name": "Field", "position": [0, 8, 10], "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]}]}]},
  {"name": "Holder"},
  {"name": "Wall", "position": [0, 0, 40], "components": [{"type": "BoxCollider", "size": [100, 40, 1]}]})";

struct Route {
  const char* what;
  float height;        // where the moved collider is hit
  const char* target;  // the object the ray reports
  std::function<void(PhysicsTest&)> setUp;
  std::function<void(PhysicsTest&, float x)> moveTo;  // puts the collider above world x
};

const Route kRoutes[] = {
    {"the group's parent moves", 1.0f, "Body", nullptr,
     [](PhysicsTest& t, float x) { t.find("/Squad")->transform().setLocalPosition({x, 0, 0}); }},
    {"the group's parent turns", 1.0f, "Body", nullptr,
     [](PhysicsTest& t, float x) {
       const float degrees = std::asin(x / 10.0f) * 180.0f / 3.14159265f;
       t.find("/Squad")->transform().setLocalEulerAngles({0, degrees, 0});
     }},
    {"the group is handed to another parent, which moves",
     1.0f, "Body", [](PhysicsTest& t) { t.find("/Squad/Guard")->setParent(t.find("/Holder"), false); },
     [](PhysicsTest& t, float x) { t.find("/Holder")->transform().setLocalPosition({x, 0, 0}); }},
    {"a lone collider moves", 5.0f, "Crate", nullptr,
     [](PhysicsTest& t, float x) { t.find("/Crate")->transform().setLocalPosition({x, 5, 10}); }},
    {"a trigger's grandparent moves", 8.0f, "Field", nullptr,
     [](PhysicsTest& t, float x) { t.find("/Zone")->transform().setLocalPosition({x, 0, 0}); }},
};

class FollowerSync : public PhysicsTest {};

TEST_F(FollowerSync, CollidersAreFoundWhereverTheirAncestorsTookThem) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.what);
    load(kScene);
    engine.frames(2);  // every follower synced once and left alone since
    if (route.setUp) route.setUp(*this);
    float was = 0.0f;
    for (float x : {3.0f, -4.0f}) {
      route.moveTo(*this, x);
      engine.frame();
      RaycastHit hit;
      ASSERT_TRUE(ray({x, route.height, 0}, {0, 0, 1}, hit, -1, platform::QueryTriggers::Collide));
      EXPECT_EQ(hit.object->name(), route.target) << "at x " << x;
      ASSERT_TRUE(ray({was, route.height, 0}, {0, 0, 1}, hit, -1, platform::QueryTriggers::Collide));
      EXPECT_EQ(hit.object->name(), "Wall") << "left behind at x " << was;
      was = x;
    }
  }
}

}  // namespace
