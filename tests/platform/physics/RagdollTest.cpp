// Ragdolls: jointed bodies fall, stay together, come to rest on the ground,
// and do the same thing every run.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

using namespace physicstest;
using platform::Vec3;

namespace {

// Puts the collider first, then a Rigidbody, then the joint if there is one. Children are nested
// inside the object, so their positions are relative to this bone.
std::string bone(const std::string& name, const std::string& local, const std::string& collider, float mass,
                 const std::string& joint, const std::string& children = "") {
  std::string s = R"({"name": ")" + name + R"(", "position": )" + local + R"(, "components": [)" + collider +
                  R"(, {"type": "Rigidbody", "mass": )" + std::to_string(mass) + "}";
  // The comma belongs to the optional part: with an empty joint or no children nothing is added,
  // and the JSON stays valid.
  if (!joint.empty()) s += ", " + joint;
  s += "]";
  if (!children.empty()) s += R"(, "children": [)" + children + "]";
  return s + "}";
}

// The arms pass direction 0 and are laid out along x, the legs pass 1 and are laid out along y.
std::string capsule(float r, float h, int dir) {
  return R"({"type": "CapsuleCollider", "radius": )" + std::to_string(r) + R"(, "height": )" + std::to_string(h) +
         R"(, "direction": )" + std::to_string(dir) + "}";
}

// The anchor is in the space of the bone that carries the joint, not of the connected one; the
// pivot check in the settling test relies on that.
std::string cone(const std::string& to, const std::string& anchor, const std::string& axis) {
  return R"({"type": "CharacterJoint", "connectedBody": ")" + to + R"(", "anchor": )" + anchor + R"(, "axis": )" +
         axis + R"(, "twistLimit": 15, "swing1Limit": 30, "swing2Limit": 30})";
}

std::string hinge(const std::string& to, const std::string& anchor, const std::string& axis) {
  return R"({"type": "HingeJoint", "connectedBody": ")" + to + R"(", "anchor": )" + anchor + R"(, "axis": )" + axis +
         R"(, "useLimits": true, "minLimit": -100, "maxLimit": 0})";
}

// Eleven bones nested as a figure's skeleton is, pelvis first.
std::string ragdoll(const std::string& name, const std::string& position) {
  // Joints name their connected body by its full path from the scene root, so these strings must
  // match the nesting built below, and two dolls in one scene need different names.
  const std::string p = "/" + name + "/Pelvis";
  const std::string c = p + "/Chest";
  // The sign of x mirrors the arm. For x = 0.35 the shoulder anchor is -0.35 / 2.33 = -0.15, which
  // puts the pivot 0.2 from the chest's centre, at the side of its 0.4 wide box.
  auto arm = [&](const std::string& side, float x) {
    const std::string a = c + "/Arm" + side;
    return bone("Arm" + side, "[" + std::to_string(x) + ", 0.15, 0]", capsule(0.06f, 0.3f, 0), 2,
                cone(c, "[" + std::to_string(-x / 2.33f) + ", 0, 0]", "[1, 0, 0]"),
                bone("Forearm" + side, "[" + std::to_string(x * 0.85f) + ", 0, 0]", capsule(0.05f, 0.3f, 0), 1.5f,
                     hinge(a, "[" + std::to_string(-x * 0.43f) + ", 0, 0]", "[0, 1, 0]")));
  };
  // Here x only places the thigh. The hip pivot lies at -0.3 + 0.2 = -0.1, the underside of the
  // 0.2 high pelvis box, and the knee at -0.45 + 0.22 = -0.23 below the thigh's centre.
  auto leg = [&](const std::string& side, float x) {
    const std::string t = p + "/Thigh" + side;
    return bone("Thigh" + side, "[" + std::to_string(x) + ", -0.3, 0]", capsule(0.08f, 0.45f, 1), 5,
                cone(p, "[0, 0.2, 0]", "[0, 1, 0]"),
                bone("Shin" + side, "[0, -0.45, 0]", capsule(0.06f, 0.45f, 1), 3, hinge(t, "[0, 0.22, 0]", "[1, 0, 0]")));
  };
  const std::string head = bone("Head", "[0, 0.38, 0]", R"({"type": "SphereCollider", "radius": 0.12})", 4,
                                cone(c, "[0, -0.12, 0]", "[0, 1, 0]"));
  const std::string chest = bone("Chest", "[0, 0.35, 0]", R"({"type": "BoxCollider", "size": [0.4, 0.45, 0.22]})", 12,
                                 cone(p, "[0, -0.2, 0]", "[0, 1, 0]"), head + "," + arm("L", -0.35f) + "," + arm("R", 0.35f));
  // The pelvis is the root and gets no joint. With chest, head, two bones per arm and two per leg
  // that makes eleven bodies and ten joints, the counts the settling test asserts.
  const std::string pelvis = bone("Pelvis", "[0, 1, 0]", R"({"type": "BoxCollider", "size": [0.35, 0.2, 0.2]})", 10, "",
                                  chest + "," + leg("L", -0.1f) + "," + leg("R", 0.1f));
  return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "rotation": [12, 20, 0], "children": [)" +
         pelvis + "]}";
}

// The box is 1 high and centred at -0.5, so its top is y = 0 and the heights in these tests are
// heights above ground.
const std::string kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";

std::vector<platform::Rigidbody*> bonesOf(platform::Scene& s) { return s.componentsOfType<platform::Rigidbody>(); }

class Ragdoll : public PhysicsTest {};

TEST_F(Ragdoll, FallsStaysJointedAndSettlesOnTheGround) {
  load(kGround + "," + ragdoll("Doll", "[0, 1, 0]"));
  std::vector<platform::Rigidbody*> bones = bonesOf(*engine.scene());
  ASSERT_EQ(bones.size(), 11u);
  for (auto* j : engine.scene()->componentsOfType<platform::Joint>()) EXPECT_TRUE(j->connected());
  ASSERT_EQ(engine.scene()->componentsOfType<platform::Joint>().size(), 10u);
  // Root height 1 plus the pelvis offset of 1, tilted by 12 degrees, gives about 1.98, so the fall
  // check below wants the pelvis under about 0.98.
  const float startY = find("/Doll/Pelvis")->transform().position().y;
  auto joints = engine.scene()->componentsOfType<platform::Joint>();
  // The 1 in the fourth component makes the matrix apply its translation as well, as a point
  // needs.
  auto pivot = [](const platform::Joint* j) { return Vec3(j->transform().localToWorld() * platform::Vec4(j->anchor, 1.0f)); };
  std::vector<Vec3> pivotOnOther;  // each pivot in its connected bone's space, as made
  // Taken before the first frame, while the pose is still the loaded one. Later each stored point
  // is carried along by its connected bone and compared with the joint's own pivot.
  for (auto* j : joints) pivotOnOther.push_back(j->connectedBody->transform().worldToLocal() * platform::Vec4(pivot(j), 1.0f));

  float lowestSeen = 1e9f;
  for (int i = 0; i < 400; ++i) {  // 10 s
    engine.frame();
    // This follows bone centres, not their surfaces, over the whole run, so a limb that dips below
    // ground and comes back up is still noticed.
    for (auto* b : bones) lowestSeen = std::min(lowestSeen, b->transform().position().y);
  }
  EXPECT_GT(lowestSeen, 0.0f) << "a limb sank into the ground";
  EXPECT_LT(find("/Doll/Pelvis")->transform().position().y, startY - 1.0f) << "it did not fall over";
  for (auto* b : bones) {
    SCOPED_TRACE(b->object().name());
    EXPECT_LT(b->transform().position().y, 0.6f);
    // Either state counts as settled: a body may be almost still without having been put to sleep
    // yet.
    EXPECT_TRUE(b->isSleeping() || glm::length(b->velocity()) < 0.05f);
  }
  // Every joint still holds its two pivots together.
  for (size_t k = 0; k < joints.size(); ++k) {
    SCOPED_TRACE(joints[k]->object().name());
    // Both points coincided at load, so the distance between them is how far the joint has been
    // pulled apart; 3 cm is allowed.
    const Vec3 onOther = joints[k]->connectedBody->transform().localToWorld() * platform::Vec4(pivotOnOther[k], 1.0f);
    EXPECT_LT(glm::length(pivot(joints[k]) - onOther), 0.03f);
  }
}

TEST_F(Ragdoll, AJointWithoutABodyHoldsToTheWorldThroughRebuilds) {
  // A pendulum: a ball on a hinge one metre from a fixed pivot at (0, 5, 0).
  load(R"({"name": "Bob", "position": [1, 5, 0], "components": [{"type": "SphereCollider", "radius": 0.2},
            {"type": "Rigidbody"}, {"type": "HingeJoint", "anchor": [-1, 0, 0], "axis": [0, 0, 1]}]})");
  // The ball starts at x = 1 and its anchor is -1 along x, which gives this point.
  const Vec3 pivot(0, 5, 0);
  auto* joint = find("/Bob")->getComponent<platform::Joint>();
  float lowest = 10.0f;
  for (int i = 0; i < 200; ++i) {
    engine.frame();
    const Vec3 p = find("/Bob")->transform().position();
    lowest = std::min(lowest, p.y);
    ASSERT_NEAR(glm::length(p - pivot), 1.0f, 0.02f);
    ASSERT_NEAR(p.z, 0.0f, 1e-3f);  // it swings in the hinge's plane only
    if (i == 60) {
      // Switching the collider off and on rebuilds the body; the joint is made again.
      find("/Bob")->getComponent<platform::Collider>()->setEnabled(false);
      // No frame runs between off and on. The remaining 139 frames hold the rebuilt joint to the
      // same radius and plane as before.
      find("/Bob")->getComponent<platform::Collider>()->setEnabled(true);
    }
  }
  EXPECT_TRUE(joint->connected());
  // A pivot at 5 with an arm of 1 reaches down to 4, so this shows a full swing. It also makes 3.5
  // in the last check a height only a released ball can get to.
  EXPECT_NEAR(lowest, 4.0f, 0.02f);
  joint->setEnabled(false);  // let go: it falls
  engine.frames(20);
  EXPECT_LT(find("/Bob")->transform().position().y, 3.5f);
}

// Builds its own engine on each call, so a run starts from a freshly loaded scene rather than from
// what the previous one left.
std::vector<float> runAndRecord() {
  platform::Engine e{fixtureDir(), platform::SceneList::of({{"Empty", "empty.json"}})};
  e.setPhysicsFactory(platform::makeBulletWorld);
  e.loadSceneFromJson("doll", R"({"objects": [)" + kGround + "," + ragdoll("A", "[0, 1, 0]") + "," +
                                  ragdoll("B", "[0.3, 2.5, 0.2]") + "]}");
  std::vector<float> out;
  for (int i = 0; i < 160; ++i) {
    e.frame();
    // Keeps the poses after frames 40, 80, 120 and 160. Each time 22 bones give 7 floats, so a run
    // returns 4 * 22 * 7 = 616 values.
    if (i % 40 != 39) continue;
    for (auto* b : bonesOf(*e.scene())) {
      const Vec3 p = b->transform().position();
      const platform::Quat q = b->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
  }
  return out;
}

TEST_F(Ragdoll, TwoRunsGiveBitIdenticalPoses) {
  const std::vector<float> first = runAndRecord();
  const std::vector<float> second = runAndRecord();
  // This must stop the test on a mismatch, because memcmp reads the first run's length from both
  // buffers.
  ASSERT_EQ(first.size(), second.size());
  // Compares bits, not values: even 0.0 against -0.0 would count as a difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
