// A falling ragdoll is thrown along the shot that felled it: only when the
// aiming ray is on and its last hit lies within reach, the upper body harder
// than the legs.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace {

using platform::Vec3;

// The line of fire looks down and along +x at the ground near (5, 0, 0); the
// ragdoll's pelvis stands at `at` with a chest above it and a leg below.
std::string scene(const Vec3& at, bool rayOn) {
  auto v = [](const Vec3& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
  };
  return R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "LineOfFire", "active": )" + std::string(rayOn ? "true" : "false") + R"(, "position": [0, 5, 0],
     "rotation": [45, 90, 0], "components": [{"type": "Raycasting"}]},
    {"name": "Doll", "active": false, "position": )" + v(at) + R"(, "components": [{"type": "RagdollJolt"}], "children": [
      {"name": "Chest", "position": [0, 0.4, 0], "components": [{"type": "SphereCollider", "radius": 0.2},
        {"type": "Rigidbody", "useGravity": false}]},
      {"name": "Leg", "position": [0, -0.4, 0], "components": [{"type": "SphereCollider", "radius": 0.1},
        {"type": "Rigidbody", "useGravity": false}]}]}]})";
}

struct Jolt {
  Vec3 chest, leg;
};

Jolt joltOf(const Vec3& at, bool rayOn) {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  engine.setPhysicsFactory(platform::makeBulletWorld);
  engine.loadSceneFromJson("jolt", scene(at, rayOn));
  engine.frames(2);  // the ray finds the ground
  engine.scene()->find("/Doll")->setActive(true);
  engine.frame();  // the jolt's start
  auto velocity = [&](const char* path) { return engine.scene()->find(path)->getComponent<platform::Rigidbody>()->velocity(); };
  return {velocity("/Doll/Chest"), velocity("/Doll/Leg")};
}

TEST(RagdollJolt, ThrowsTheBodyAlongTheShotOnlyWhereTheRayStruck) {
  const Jolt hit = joltOf({5.0f, 0.5f, 0.0f}, true);
  EXPECT_GT(hit.chest.x, 2.0f) << "along the shot, horizontally";
  EXPECT_NEAR(hit.chest.z, 0.0f, 0.05f);
  EXPECT_GT(hit.chest.y, 0.0f) << "and a little up";
  EXPECT_NEAR(hit.leg.x / hit.chest.x, 0.55f, 0.01f) << "the legs less than the upper body";

  struct Case {
    const char* what;
    Vec3 at;
    bool rayOn;
  } still[] = {{"the hit lies out of reach", {9.0f, 0.5f, 0.0f}, true}, {"the ray is off", {5.0f, 0.5f, 0.0f}, false}};
  for (const Case& c : still) {
    SCOPED_TRACE(c.what);
    const Jolt j = joltOf(c.at, c.rayOn);
    EXPECT_LT(glm::length(j.chest), 0.01f);
    EXPECT_LT(glm::length(j.leg), 0.01f);
  }
}

}  // namespace
