// Rays: the first collider along the line, what the hit reports, layer masks,
// triggers, and colliders coming and going with their objects.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

using namespace physicstest;
using platform::RaycastHit;
using platform::Vec3;

namespace {

// A character at z = 10 with hit boxes on children, a wall behind it.
const char* kCharacter = R"(
  {"name": "Guard", "position": [0, 0, 10], "children": [
    {"name": "Body", "tag": "body", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "size": [0.6, 1.0, 0.4]}]},
    {"name": "Head", "tag": "head", "position": [0, 1.75, 0],
     "components": [{"type": "SphereCollider", "radius": 0.15}]}]},
  {"name": "Wall", "position": [0, 1, 20], "components": [{"type": "BoxCollider", "size": [10, 4, 1]}]})";

// One ray and what it should report. For a miss the tag and the distance are not looked at.
struct RayCase {
  const char* what;
  Vec3 origin;
  Vec3 direction;
  const char* object;  // nullptr: a miss
  const char* tag;
  float distance;
};

class Raycast : public PhysicsTest {};

TEST_F(Raycast, ReportsTheFirstColliderAlongTheLine) {
  load(kCharacter);
  // Distances run to the near surface: the body is centred at z = 10 and 0.4 deep, hence 9.8, and
  // the head's radius of 0.15 gives 9.85. From z = 30 the wall's back face at 20.5 is 9.5 away.
  // The ray from above meets the top of the head at y = 1.9 first, so it reports 5 - 1.9 = 3.1
  // although its direction has length 7.
  const RayCase cases[] = {
      {"body from the front", {0, 1, 0}, {0, 0, 1}, "Body", "body", 9.8f},
      {"head from the front", {0, 1.75f, 0}, {0, 0, 1}, "Head", "head", 9.85f},
      {"head from behind the wall", {0, 1.75f, 30}, {0, 0, -1}, "Wall", "", 9.5f},
      {"past the character hits the wall", {3, 1, 0}, {0, 0, 1}, "Wall", "", 19.5f},
      {"body from above, direction not unit", {0, 5, 10}, {0, -7, 0}, "Head", "head", 3.1f},
      {"into the sky", {0, 1, 0}, {0, 1, 0}, nullptr, "", 0},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, nullptr, "", 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool got = ray(c.origin, c.direction, hit);
    ASSERT_EQ(got, c.object != nullptr);
    // A miss leaves nothing to compare, and the zero direction could not be normalized below.
    if (!got) continue;
    EXPECT_EQ(hit.object->name(), c.object);
    EXPECT_EQ(hit.object->tag(), c.tag);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    // The reported point must lie on the ray at the reported distance, measured in world units
    // whatever the length of the direction.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f, 2e-3f);
    EXPECT_EQ(hit.collider->object().name(), c.object);
    // Every hit in the table meets its surface head on, the sphere through its centre, so the
    // normal points straight back along the ray. A slanted case added here would fail this check.
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1.0f, 1e-3f);
  }
  RaycastHit hit;
  ASSERT_TRUE(ray({0, 1, 0}, {0, 0, 1}, hit));
  // The hit names the child that carries the collider; the character itself is reached through its
  // parent.
  EXPECT_EQ(hit.object->parent()->name(), "Guard");
  EXPECT_NE(dynamic_cast<platform::BoxCollider*>(hit.collider), nullptr);
}

// The body's near face is 9.8 away, so a limit of 9.0 falls short and 9.9 just reaches it.
TEST_F(Raycast, StopsAtMaxDistance) {
  load(kCharacter);
  RaycastHit hit;
  EXPECT_FALSE(engine.scene()->physics().raycast({0, 1, 0}, {0, 0, 1}, 9.0f, hit));
  EXPECT_TRUE(engine.scene()->physics().raycast({0, 1, 0}, {0, 0, 1}, 9.9f, hit));
}

TEST_F(Raycast, LayerMaskSkipsCollidersOnOtherLayers) {
  load(box("Near", "[0, 0, 5]", "[1, 1, 1]", R"(, "layer": 3)") + "," +
       box("Far", "[0, 0, 10]", "[1, 1, 1]", R"(, "layer": 0)"));
  // Bit n of the mask lets layer n through. Near is on layer 3 and stands in front of Far on layer
  // 0, so 1 << 3 and -1 find Near, while ~(1 << 3) must look through it and find Far. Layer 5 is
  // still empty here, and 0 selects nothing.
  struct {
    int mask;
    const char* expected;
  } cases[] = {{-1, "Near"}, {1 << 3, "Near"}, {1 << 0, "Far"}, {~(1 << 3), "Far"}, {1 << 5, nullptr}, {0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit hit;
    const bool got = ray({0, 0, 0}, {0, 0, 1}, hit, c.mask);
    ASSERT_EQ(got, c.expected != nullptr);
    if (got) {
      EXPECT_EQ(hit.object->name(), c.expected);
    }
  }
  // The layer is read when the ray runs, so a changed layer counts at once.
  find("/Near")->setLayer(5);
  RaycastHit hit;
  ASSERT_TRUE(ray({0, 0, 0}, {0, 0, 1}, hit, 1 << 5));
  EXPECT_EQ(hit.object->name(), "Near");
}

TEST_F(Raycast, LayerMaskAppliesToEachHitBoxOfACharacter) {
  load(kCharacter);
  find("/Guard/Head")->setLayer(2);
  RaycastHit hit;
  // With the head masked out nothing else of the guard is in the way: the body ends at y = 1.5,
  // below the ray at 1.75, so the wall behind is hit.
  ASSERT_TRUE(ray({0, 1.75f, 0}, {0, 0, 1}, hit, ~(1 << 2)));
  EXPECT_EQ(hit.object->name(), "Wall");
  ASSERT_TRUE(ray({0, 5, 10}, {0, -1, 0}, hit, ~(1 << 2)));  // down through the head onto the body
  EXPECT_EQ(hit.object->name(), "Body");
  ASSERT_TRUE(ray({0, 5, 10}, {0, -1, 0}, hit, 1 << 2));
  EXPECT_EQ(hit.object->name(), "Head");
}

TEST_F(Raycast, PassesThroughTriggersUnlessAsked) {
  load(R"({"name": "Zone", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},)" +
       box("Target", "[0, 0, 10]", "[1, 1, 1]"));
  RaycastHit hit;
  // The zone's near face is at z = 4, well before the target, so reaching the target shows that a
  // default ray ignores the trigger.
  ASSERT_TRUE(ray({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Target");
  ASSERT_TRUE(ray({0, 0, 0}, {0, 0, 1}, hit, -1, platform::QueryTriggers::Collide));
  EXPECT_EQ(hit.object->name(), "Zone");
}

TEST_F(Raycast, CollidersComeAndGoWithTheirObjects) {
  load(box("Near", "[0, 0, 5]", "[1, 1, 1]") + "," + box("Far", "[0, 0, 10]", "[1, 1, 1]"));
  // Asks again on every call, so each check below sees the world as the change just before it left
  // it.
  auto first = [&]() -> std::string {
    RaycastHit hit;
    return ray({0, 0, 0}, {0, 0, 1}, hit) ? hit.object->name() : "none";
  };
  EXPECT_EQ(first(), "Near");
  // Switching an object or its collider off or on shows in the very next ray, with no frame
  // between, unlike destroy() further down.
  find("/Near")->setActive(false);
  EXPECT_EQ(first(), "Far");
  find("/Near")->setActive(true);
  EXPECT_EQ(first(), "Near");
  find("/Near")->getComponent<platform::BoxCollider>()->setEnabled(false);
  EXPECT_EQ(first(), "Far");
  find("/Near")->getComponent<platform::BoxCollider>()->setEnabled(true);
  EXPECT_EQ(first(), "Near");

  find("/Near")->destroy();
  EXPECT_EQ(first(), "Near");  // destruction waits for the end of the frame
  engine.frame();
  EXPECT_EQ(first(), "Far");
  // Only the component goes here; the object stays in the scene.
  find("/Far")->getComponent<platform::BoxCollider>()->destroy();
  engine.frame();
  EXPECT_EQ(first(), "none");
  // Once both colliders are gone the physics world must not keep a body for either.
  EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(Raycast, HitBoxesFollowTheirMovingObjectsFromTheNextPhase) {
  load(kCharacter);
  platform::SceneObject* guard = find("/Guard");
  guard->transform().setPosition({5, 0, 10});
  guard->transform().setEulerAngles({0, 90, 0});
  engine.frame();  // the next physics step takes the new pose
  RaycastHit hit;
  // A miss or the wall is fine at the old place; only some other object, such as a hit box left
  // behind, fails this.
  EXPECT_FALSE(ray({0, 1, 0}, {0, 0, 1}, hit) && hit.object->name() != "Wall");
  ASSERT_TRUE(ray({5, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Body");
  // Turned a quarter, the body is 0.4 deep along the old x axis: its near face is 0.3 away from the centre.
  EXPECT_NEAR(hit.distance, 9.7f, 2e-3f);

  // Within one phase a ray sees the last synced pose unless asked to sync.
  guard->transform().setPosition({-5, 0, 10});
  ASSERT_TRUE(ray({5, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Body");
  // No frame has run since the move to x = -5, so the ray above still found the body at x = 5.
  // This call brings the new pose in at once.
  platform::Physics::syncTransforms();
  ASSERT_TRUE(ray({5, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Wall");
}

TEST_F(Raycast, EachHitBoxOfACharacterMovesAndGoesOnItsOwn) {
  load(kCharacter);
  // Returns the name of the object hit, not its tag, or "none" for a miss.
  auto tagAt = [&](float y) -> std::string {
    RaycastHit hit;
    return ray({0, y, 0}, {0, 0, 1}, hit) ? hit.object->name() : "none";
  };
  EXPECT_EQ(tagAt(1.75f), "Head");
  find("/Guard/Head")->transform().setLocalPosition({0, 2.5f, 0});  // the head alone moves
  find("/Guard/Body")->transform().setLocalScale({1, 2, 1});         // the body alone grows: 0 .. 2 high
  engine.frame();
  // The body now reaches up to y = 2 and covers the height where the head used to be.
  EXPECT_EQ(tagAt(1.75f), "Body");
  EXPECT_EQ(tagAt(2.5f), "Head");
  EXPECT_EQ(tagAt(0.1f), "Body");
  find("/Guard/Body")->setActive(false);
  EXPECT_EQ(tagAt(1.0f), "Wall");
  EXPECT_EQ(tagAt(2.5f), "Head");
  // Shifts the sphere inside its object, from y = 2.5 to 2.0. After changed() the next rays must
  // find it there without a frame in between, and the wall at its old height.
  find("/Guard/Head")->getComponent<platform::Collider>()->center = {0, -0.5f, 0};
  find("/Guard/Head")->getComponent<platform::Collider>()->changed();
  EXPECT_EQ(tagAt(2.0f), "Head");
  EXPECT_EQ(tagAt(2.5f), "Wall");
}

TEST_F(Raycast, AHitBoxGivenToAnotherParentFollowsTheNewOne) {
  load(std::string(kCharacter) + R"(, {"name": "Other", "position": [4, 0, 10]})");
  find("/Guard/Head")->setParent(find("/Other"), false);  // keeps its local place: now above x = 4
  // The head keeps its height of 1.75 and goes with its new parent from x = 4 to 5, where the
  // first ray looks for it.
  find("/Other")->transform().translate({1, 0, 0});
  engine.frame();
  RaycastHit hit;
  ASSERT_TRUE(ray({5, 1.75f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Head");
  // At the old place the ray passes over the body, whose top is at 1.5, and goes on to the wall.
  ASSERT_TRUE(ray({0, 1.75f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Wall");
}

TEST_F(Raycast, ScaleOfTheObjectAndItsParentsSizesTheCollider) {
  load(R"({"name": "Root", "scale": [2, 2, 2], "children": [)" + box("Crate", "[0, 0, 5]", "[1, 1, 1]", R"(, "scale": [1, 3, 1])") +
       "]}");
  RaycastHit hit;
  // World: centre at z = 10, 2 x 6 x 2 in size.
  ASSERT_TRUE(ray({0, 0, 0}, {0, 0, 1}, hit));
  // The root doubles the crate's offset as well as its size: the centre goes from 5 to 10 and the
  // depth from 1 to 2, so the near face is at 9. The height is 1 * 3 * 2 = 6, which is why 2.9
  // hits and 3.1 misses.
  EXPECT_NEAR(hit.distance, 9.0f, 2e-3f);
  EXPECT_TRUE(ray({0, 2.9f, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(ray({0, 3.1f, 0}, {0, 0, 1}, hit));
  find("/Root")->transform().setLocalScale({1, 1, 1});
  engine.frame();
  ASSERT_TRUE(ray({0, 0, 0}, {0, 0, 1}, hit));
  // At root scale 1 the centre is back at 5 and the depth is 1, so the face is at 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
}

TEST_F(Raycast, ReportsTheChildColliderOfACompoundBody) {
  // A body made of its own box and a child's sphere, floating.
  load(R"({"name": "Drone", "position": [0, 0, 10], "components": [
             {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "useGravity": false}],
           "children": [{"name": "Pod", "tag": "head", "position": [3, 0, 0],
                         "components": [{"type": "SphereCollider", "radius": 0.5}]}]})");
  RaycastHit hit;
  ASSERT_TRUE(ray({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Drone");
  ASSERT_TRUE(ray({3, 0, 0}, {0, 0, 1}, hit));
  // The pod has no Rigidbody of its own, yet the hit must name it and not the drone whose body its
  // sphere is part of.
  EXPECT_EQ(hit.object->name(), "Pod");
  EXPECT_NEAR(hit.distance, 9.5f, 2e-3f);
  EXPECT_EQ(hit.collider->object().name(), "Pod");
}

TEST_F(Raycast, StaticHelperUsesTheCurrentScene) {
  load(kCharacter);
  RaycastHit hit;
  ASSERT_TRUE(platform::Physics::raycast({0, 1.75f, 0}, {0, 0, 1}, 10000.0f, hit));
  EXPECT_EQ(hit.object->tag(), "head");
}

// Uses plain TEST because the fixture's SetUp would install the Bullet world. Without a factory
// the ray passes the box at the origin, and five frames do not make the Rigidbody fall.
TEST(RaycastDefaultWorld, HitsNothingAndCollidersStayInert) {
  platform::Engine engine{fixtureDir(), platform::SceneList::of({{"Empty", "empty.json"}})};
  engine.loadSceneFromJson("plain", R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})");
  engine.frames(5);
  RaycastHit hit;
  EXPECT_FALSE(platform::Physics::raycast({0, 0, -5}, {0, 0, 1}, 100.0f, hit));
  EXPECT_EQ(engine.scene()->find("/Box")->transform().position(), Vec3(0.0f));
}

}  // namespace
