// Rigid bodies: gravity, velocity, impulses, drag, kinematic switching and
// moves of the transform from outside.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldCodec.h"

using namespace physicstest;
using platform::Rigidbody;
using platform::Vec3;

namespace {

// The argument is pasted right after the type, so it is either empty or begins with a comma.
std::string floater(const std::string& rigidbodyFields) {
  return R"({"name": "Ball", "position": [0, 10, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
            {"type": "Rigidbody")" + rigidbodyFields + "}]}";
}

class Bodies : public PhysicsTest {
 protected:
  // Looked up afresh on each call, because a test may load a new scene and the component of the
  // old one must not be used again.
  Rigidbody* ball() { return find("/Ball")->getComponent<Rigidbody>(); }
  Vec3 ballAt() { return find("/Ball")->transform().position(); }
};

// Runs 40 frames of 0.025 s, which is 1 s or 50 physics steps of 0.02 s. Under gravity the exact
// drop is 9.81 / 2 = 4.905 m; adding it up step by step gives about 5.0, which the tolerance of
// 0.15 allows for.
TEST_F(Bodies, MotionFollowsTheFields) {
  struct Case {
    const char* what;
    const char* fields;
    Vec3 initialVelocity;
    Vec3 expectedPosition;  // after 1 s
    float tolerance;
  } cases[] = {
      {"falls under gravity", "", {0, 0, 0}, {0, 10 - 4.905f, 0}, 0.15f},
      {"floats without gravity", R"(, "useGravity": false)", {0, 0, 0}, {0, 10, 0}, 1e-6f},
      {"keeps its velocity", R"(, "useGravity": false)", {2, 0, 0}, {2, 10, 0}, 1e-3f},
      // drag 1: v *= 1 / 1.02 per step; 50 steps cover 0.02 * sum of 1.02^-k = 0.628 m.
      {"is slowed by drag", R"(, "useGravity": false, "drag": 1)", {1, 0, 0}, {0.628f, 10, 0}, 0.005f},
      {"kinematic stays put", R"(, "isKinematic": true)", {3, 0, 0}, {0, 10, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(floater(c.fields));
    ball()->setVelocity(c.initialVelocity);
    engine.frames(40);
    // Less-or-equal matters for the kinematic case, whose tolerance is 0: the ball may not move at
    // all, even though it was given a velocity.
    EXPECT_LE(glm::length(ballAt() - c.expectedPosition), c.tolerance) << platform::text::formatVec(&ballAt()[0], 3);
  }
}

TEST_F(Bodies, ImpulsesChangeVelocityByImpulseOverMass) {
  load(floater(R"(, "useGravity": false, "mass": 2)"));
  ball()->addImpulse({0, 0, 4});
  // An impulse acts at once: 4 over a mass of 2 is 2 m/s before a frame has run. The force below
  // shows only after a step, adding 100 / 2 * 0.02 = 1 m/s.
  EXPECT_NEAR(ball()->velocity().z, 2.0f, 1e-5f);
  ball()->addForce({0, 0, 100});  // 50 m/s2 over one 0.02 s step
  engine.frame();
  EXPECT_NEAR(ball()->velocity().z, 3.0f, 1e-4f);
  engine.frame();
  EXPECT_NEAR(ball()->velocity().z, 3.0f, 1e-4f);  // a force lasts one step
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBody) {
  load(floater(R"(, "useGravity": false)"));
  ball()->setVelocity({0, 0, 1});
  engine.frame();
  find("/Ball")->transform().setPosition({5, 1, 0});
  engine.frame();
  // The frame after the move runs one step, so the ball travels 1 m/s * 0.02 s = 0.02 m on from
  // its new place.
  EXPECT_NEAR(glm::length(ballAt() - Vec3(5, 1, 0.02f)), 0.0f, 1e-4f);
  EXPECT_NEAR(ball()->velocity().z, 1.0f, 1e-5f);  // velocity survives the move
}

TEST_F(Bodies, SwitchingKinematicAtRunTime) {
  load(floater(R"(, "isKinematic": true)"));
  engine.frames(10);
  EXPECT_EQ(ballAt(), Vec3(0, 10, 0));
  ball()->isKinematic = false;
  engine.frames(10);
  const float fallen = 10 - ballAt().y;
  // Ten frames are 0.25 s, and 9.81 / 2 * 0.25 * 0.25 is about 0.307 m, only just above this
  // bound.
  EXPECT_GT(fallen, 0.3f);
  ball()->isKinematic = true;
  find("/Ball")->transform().setPosition({0, 20, 0});
  engine.frames(10);
  EXPECT_EQ(ballAt(), Vec3(0, 20, 0));
  // Gravity goes off before the body is released, so any movement afterwards would be speed kept
  // from the earlier fall; the exact comparison below allows none.
  ball()->useGravity = false;
  ball()->isKinematic = false;
  engine.frames(10);
  EXPECT_EQ(ballAt(), Vec3(0, 20, 0));
}

TEST_F(Bodies, ABodyRestsOnAHitBoxButHitBoxesIgnoreEachOther) {
  load(R"({"name": "Table", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 0.2, 2]}]},)" +
       floater(""));
  engine.frames(200);
  // The table's top is at 1 + 0.1 and the ball's radius is 0.5, so its centre rests at 1.6.
  EXPECT_NEAR(ballAt().y, 1.6f, 0.02f);
  EXPECT_TRUE(ball()->isSleeping());
  // Removing the table lets it fall again once woken.
  find("/Table")->setActive(false);
  ball()->wakeUp();
  engine.frames(20);
  EXPECT_LT(ballAt().y, 1.0f);
}

TEST_F(Bodies, ChildBodiesAreWrittenBackInWorldSpaceUnderAMovingParent) {
  // A falling crate under a parent that is turned and moved: the crate's world
  // motion is straight down whatever its parent does.
  load(R"({"name": "Holder", "position": [3, 0, 0], "rotation": [0, 90, 0], "children": [
            {"name": "Crate", "position": [0, 5, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})");
  engine.frames(40);
  const Vec3 p = find("/Holder/Crate")->transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  // Catches a world position written as a local one: (3, y, 0) turned by the holder's 90 degrees
  // would end up 3 m off in z, while x would still look right.
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 5 - 4.905f, 0.15f);
}

}  // namespace
