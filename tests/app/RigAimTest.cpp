// Turning the rifle rig onto a collider: the line of fire runs through the
// chosen part's centre, in front of the rifle, from any starting aim and with
// the line of fire off the rig's pivot; the part is found on targets,
// civilians and props; what cannot be aimed at says why.
#include "app/autoplay/RigAim.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mission/MissionFixture.h"
#include "mission/Raycasting.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace missiontest {
namespace {

using app::aim::Part;
using nlohmann::json;
using platform::Vec3;

json person(const std::string& name, const Vec3& at, const char* bodyTag, const char* headTag) {
  return {{"name", name},
          {"position", {at.x, at.y, at.z}},
          {"children",
           {{{"name", "Body"}, {"tag", bodyTag}, {"components", {{{"type", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {0.5, 1.2, 0.3}}}}}},
            {{"name", "Head"}, {"tag", headTag}, {"components", {{{"type", "SphereCollider"}, {"center", {0, 1.8, 0}}, {"radius", 0.12}}}}}}}};
}

// The rig stands turned away, and its line of fire sits below, beside and
// ahead of the pivot, a little turned, as a rifle's would.
json aimScene() {
  json rig = {{"name", "Rig"},
              {"tag", "Player"},
              {"position", {0, 10, 0}},
              {"rotation", {20, 150, 0}},
              {"children", {{{"name", "LineOfFire"},
                             {"position", {0.3, -0.25, 0.6}},
                             {"rotation", {1, 2, 0}},
                             {"components", {{{"type", "Raycasting"}}}}}}}};
  json gone = person("Gone", {0, 0, 30}, "body", "head");
  gone["children"][1]["active"] = false;
  gone["children"][0]["components"][0]["enabled"] = false;
  return {{"objects",
           {rig,
            person("Ahead", {2, 0, 40}, "body", "head"),
            person("Behind", {-5, 0, -25}, "body", "head"),
            person("Below", {0.5, 0, 1.5}, "body", "head"),
            person("High", {3, 40, 8}, "body", "head"),
            person("Walker", {-12, 0, 18}, "pedestrian", "pedestrian"),
            gone,
            {{"name", "Barrel"}, {"position", {6, 0.5, 20}}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}},
            {{"name", "Lamp"}, {"position", {6, 0, 10}}}}}};
}

class RigAimTest : public MissionTest {
 public:
  void SetUp() override { play(1, aimScene(), false); }
  platform::Transform& line() { return scene().firstOfType<game::Raycasting>()->transform(); }
  // How far the point lies off the line of fire, and whether it is ahead.
  float missBy(const Vec3& point) {
    const Vec3 to = point - line().position();
    return glm::length(to - line().forward() * glm::dot(to, line().forward()));
  }
  bool ahead(const Vec3& point) { return glm::dot(point - line().position(), line().forward()) > 0.0f; }
};

TEST_F(RigAimTest, TheLineOfFireRunsThroughThePartsCentre) {
  struct Case {
    const char* object;
    Part part;
    const char* collider;  // the object expected to be aimed at
  };
  const Case cases[] = {
      {"/Ahead", Part::Body, "/Ahead/Body"},       {"/Ahead", Part::Head, "/Ahead/Head"},
      {"/Ahead", Part::Any, "/Ahead/Body"},        {"/Behind", Part::Head, "/Behind/Head"},
      {"/Below", Part::Body, "/Below/Body"},       {"/High", Part::Head, "/High/Head"},
      {"/Walker", Part::Body, "/Walker/Body"},     {"/Walker", Part::Head, "/Walker/Head"},
      {"/Barrel", Part::Any, "/Barrel"},           {"/Ahead/Head", Part::Any, "/Ahead/Head"},
      {"/Gone", Part::Any, nullptr},  // the head switched off, the body's collider disabled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " part " + std::to_string(static_cast<int>(c.part)));
    const app::aim::RigTurn turn = app::aim::turnRigOnto(scene(), obj(c.object), c.part);
    if (!c.collider) {
      EXPECT_FALSE(turn.ok);
      continue;
    }
    ASSERT_TRUE(turn.ok) << turn.error;
    platform::Collider* expected = app::aim::colliderOf(obj(c.collider), Part::Any);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(&app::aim::colliderOf(obj(c.object), c.part)->object(), &obj(c.collider));
    const Vec3 centre = app::aim::centreOf(*expected);
    EXPECT_LT(glm::length(turn.point - centre), 1e-4f);
    // 0.01 degrees at the distance of the point.
    EXPECT_LT(missBy(centre), 2e-4f * glm::length(centre - line().position()) + 1e-4f);
    EXPECT_TRUE(ahead(centre)) << "the point lies behind the rifle";
    const Vec3 angles = obj("/Rig").transform().localEulerAngles();
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f) << "the rig stays upright";
  }
}

TEST_F(RigAimTest, WhatCannotBeAimedAtSaysWhy) {
  struct Case {
    const char* object;
    Part part;
    const char* message;
  };
  const Case cases[] = {
      {"/Barrel", Part::Head, "/Barrel has no active \"head\" collider"},
      {"/Barrel", Part::Body, "/Barrel has no active \"body\" collider"},
      {"/Lamp", Part::Any, "/Lamp has no active collider"},
      {"/Gone", Part::Head, "/Gone has no active \"head\" collider"},
  };
  const platform::Quat before = obj("/Rig").transform().localRotation();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const app::aim::RigTurn turn = app::aim::turnRigOnto(scene(), obj(c.object), c.part);
    EXPECT_FALSE(turn.ok);
    EXPECT_EQ(turn.error, c.message);
    EXPECT_EQ(obj("/Rig").transform().localRotation(), before) << "a refused aim leaves the rig alone";
  }
  obj("/Rig").setTag("Untagged");
  const app::aim::RigTurn turn = app::aim::turnRigOnto(scene(), obj("/Ahead"), Part::Body);
  EXPECT_FALSE(turn.ok);
  EXPECT_NE(turn.error.find("no rifle rig"), std::string::npos) << turn.error;
}

}  // namespace
}  // namespace missiontest
