// Collision and trigger callbacks: who hears them, when in the frame, once per
// touch, and which pairs never meet.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

using namespace physicstest;
using platform::Vec3;

namespace {

// Switches off the object named `victim` when it touches, from inside the physics step.
class Deactivator : public platform::Component {
  SNIPER_COMPONENT(Deactivator)
 public:
  std::string victim;
  void onCollision(const platform::Contact& c) override {
    if (c.other->name() == victim) c.other->setActive(false);
  }
};
SNIPER_DEFINE_TYPE(Deactivator, "TestDeactivator", [](auto& t) { t.field("victim", &Deactivator::victim); })

std::string ground() {
  return R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactLog", "label": "ground"}]})";
}

std::string fallingCrate(const std::string& name, float height, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(height) + R"(, 0], "components": [
            {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody"},
            {"type": "ContactLog", "label": ")" + name + "\"" + extra + "}]}";
}

class Contacts : public PhysicsTest {};

TEST_F(Contacts, AFallingBodyTellsBothObjectsOnceWhenItLands) {
  load(ground() + "," + fallingCrate("Crate", 2.0f));
  seconds(0.5f);
  EXPECT_TRUE(Log::take().empty());  // still in the air after 0.5 s (fell about 1.2 m)
  seconds(2.5f);
  // Both sides hear it, the first-registered collider first; resting does not repeat it.
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"ground.collision:Crate", "Crate.collision:Ground"}));
  auto* crate = find("/Crate")->getComponent<ContactLog>();
  EXPECT_EQ(crate->last.other, find("/Ground"));
  EXPECT_NEAR(crate->last.normal.y, 1.0f, 1e-3f);  // away from the ground, towards the crate
  EXPECT_LT(crate->last.relativeVelocity.y, -4.0f);  // about sqrt(2 g 1.5) downwards at impact
  EXPECT_NEAR(crate->last.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(find("/Crate")->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, ContactsArriveInThePhysicsStepTriggersFirst) {
  // A crate placed touching a pad and reaching into a trigger zone above it:
  // both contacts begin in the first step.
  load(R"({"name": "Zone", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "size": [4, 0.5, 4], "isTrigger": true}, {"type": "ContactLog", "label": "zone"}]},
          {"name": "Pad", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [4, 1, 4]}, {"type": "ContactLog", "label": "pad", "phases": true}]},)" +
       fallingCrate("Crate", 0.49f));
  engine.frame();
  // The fixed update, then the step's triggers, then its collisions, then the frame's update.
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"pad.fixed", "zone.trigger:Crate", "Crate.trigger:Zone",
                                                   "pad.collision:Crate", "Crate.collision:Pad", "pad.update"}));
}

TEST_F(Contacts, OnlyEnabledComponentsOfActiveObjectsHearContacts) {
  load(ground() + "," + fallingCrate("Crate", 1.0f));
  find("/Ground")->getComponent<ContactLog>()->setEnabled(false);
  seconds(2.0f);
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"Crate.collision:Ground"}));
}

TEST_F(Contacts, FollowersNeverMeetOneAnother) {
  // Hit boxes of two characters standing inside each other and inside the
  // ground, a kinematic body among them, a trigger overlapping a trigger.
  load(ground() + R"(,
    {"name": "A", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}, {"type": "ContactLog", "label": "a"}]},
    {"name": "B", "position": [0.2, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}, {"type": "ContactLog", "label": "b"}]},
    {"name": "K", "position": [0, 1, 0.2], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "ContactLog", "label": "k"}]},
    {"name": "T1", "position": [5, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ContactLog", "label": "t1"}]},
    {"name": "T2", "position": [5, 1, 0.2], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ContactLog", "label": "t2"}]})");
  for (int i = 0; i < 20; ++i) {
    find("/A")->transform().translate({0.01f, 0, 0});
    engine.frame();
  }
  EXPECT_TRUE(Log::take().empty());
}

TEST_F(Contacts, ATriggerHearsFollowersAndBodiesEnteringIt) {
  // A list entry sliding through a fixed trigger box, as the armory's list does.
  load(R"({"name": "Slot", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ContactLog", "label": "slot"}]},
          {"name": "Entry", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})");
  for (int i = 0; i < 60; ++i) {
    find("/Entry")->transform().translate({-0.1f, 0, 0});
    engine.frame();
  }
  // In once, out, and no second enter while it stayed inside.
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"slot.trigger:Entry"}));
  find("/Entry")->transform().setPosition({0, 0, 0});
  engine.frame();
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"slot.trigger:Entry"}));
}

TEST_F(Contacts, AMovedBulletHitsAHitBox) {
  // A body without gravity moved by its transform, as the bullet camera does.
  load(R"({"name": "Guard", "position": [0, 0, 10], "children": [
            {"name": "Head", "tag": "head", "components": [{"type": "SphereCollider", "radius": 0.3}]}]},
          {"name": "Bullet", "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.3]},
            {"type": "Rigidbody", "useGravity": false}, {"type": "ContactLog", "label": "bullet"}]})");
  auto* log = find("/Bullet")->getComponent<ContactLog>();
  for (int i = 0; i < 60 && log->collisions == 0; ++i) {
    find("/Bullet")->transform().translate({0, 0, 0.25f});
    engine.frame();
  }
  ASSERT_EQ(log->collisions, 1);
  EXPECT_EQ(log->last.other->tag(), "head");
  EXPECT_EQ(log->last.other->parent()->name(), "Guard");
  // The hit box did not move and the bullet was not knocked aside.
  EXPECT_EQ(find("/Guard/Head")->transform().position(), Vec3(0, 0, 10));
  EXPECT_NEAR(find("/Bullet")->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(Contacts, AHookMaySwitchOffTheOtherObjectMidStep) {
  // Two crates land in the same step; the ground's hook switches the first one
  // off before that crate hears its own contact.
  load(R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]},
            {"type": "ContactLog", "label": "ground"}, {"type": "TestDeactivator", "victim": "C1"}]},)" +
       fallingCrate("C1", 1.0f) + "," + R"({"name": "C2", "position": [3, 1, 0], "components": [
            {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody"}, {"type": "ContactLog", "label": "C2"}]})");
  auto* ground = find("/Ground")->getComponent<ContactLog>();
  for (int i = 0; i < 80 && ground->collisions == 0; ++i) engine.frame();
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"ground.collision:C1", "ground.collision:C2", "C2.collision:Ground"}));
  EXPECT_FALSE(find("/C1")->activeSelf());

  // Back in the world and touching again: a new contact.
  find("/C1")->transform().setPosition({0, 0.49f, 0});
  find("/C1")->setActive(true);
  engine.frame();
  EXPECT_EQ(Log::take(), (std::vector<std::string>{"ground.collision:C1"}));
}

}  // namespace
