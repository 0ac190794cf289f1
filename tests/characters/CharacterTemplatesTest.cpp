// The game's ragdoll, gun and effect templates, spawned from the shipped
// template folder into a scene with real physics.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/CharacterGenericHandler.h"
#include "platform/Engine.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace {

using nlohmann::json;

// Runs the shipped templates under Bullet physics. The static registry is reset before and after
// each test, so that values kept in statics do not pass from one test to another.
struct CharacterTemplates : ::testing::Test {
  platform::Engine engine{std::string(SNIPER_TEST_FIXTURES) + "/../../scenes", platform::SceneList::of({})};
  void SetUp() override {
    platform::StaticRegistry::instance().resetAll();
    // Must be set before a scene is loaded, which the tests do themselves after SetUp.
    engine.setPhysicsFactory(platform::makeBulletWorld);
  }
  void TearDown() override { platform::StaticRegistry::instance().resetAll(); }
  platform::SceneObject* root(const std::string& name) {
    // An object that has asked to be destroyed counts as gone, so a null result means either
    // removed or about to be.
    for (const auto& r : engine.scene()->roots())
      if (r->name() == name && !r->destroyRequested()) return r.get();
    return nullptr;
  }
  // A character on solid ground that leaves the given ragdoll and gun.
  void sceneWithVictim(const std::string& ragdoll, const std::string& gun) {
    // The ground is 1 thick and centred at y = -0.5, which puts its top at y = 0, the level that
    // the height checks rely on.
    const json scene = {{"objects", json::array({
        {{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}},
        {{"name", "Man"}, {"position", {2, 0, 3}}, {"rotation", {0, 30, 0}},
         {"components", {{{"type", "CharacterGenericHandler"}, {"characterClass", 1}, {"thisRagdoll", ragdoll}, {"gun", gun}}}}},
    })}};
    engine.loadSceneFromJson("templates", scene.dump());
  }
};

TEST_F(CharacterTemplates, EveryRagdollFallsInOnePieceAndBleedsWhereItLies) {
  struct Case {
    const char* ragdoll;
    const char* gun;
    int bloodFrame;  // the pool shows on this frame after the spawn
  } const cases[] = {{"CivilianRagdoll", "DroppedPistol", 61}, {"TargetRagdoll", "DroppedRifle", 61},
                     {"SoldierRagdoll", "DroppedRifle", 121}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ragdoll);
    sceneWithVictim(c.ragdoll, c.gun);
    // Lets the handler start before it is marked dead; the frame after that spawns the ragdoll and
    // the gun.
    engine.frame();
    engine.scene()->find("/Man")->getComponent<game::CharacterGenericHandler>()->dead = true;
    engine.frame();
    platform::SceneObject* doll = root(c.ragdoll);
    ASSERT_NE(doll, nullptr);
    ASSERT_NE(root(c.gun), nullptr);
    platform::SceneObject* blood = doll->find("Blood");
    if (!blood) blood = root("Blood");  // the handler kind detaches its pool
    ASSERT_NE(blood, nullptr);
    // For bloodFrame 61 the loop runs 59 frames with the pool hidden, and the three frames after
    // it reach 62. The pool may thus appear on frame 60, 61 or 62, one either side of the expected
    // 61, which is about 1.5 s after the spawn; 121 is about 3 s.
    for (int i = 1; i < c.bloodFrame - 1; ++i) {
      engine.frame();
      ASSERT_FALSE(blood->activeSelf()) << "frame " << i;
    }
    engine.frames(3);
    EXPECT_TRUE(blood->activeSelf());
    // 200 frames are 5 s, time for the body, the gun and the pool to come to rest before their
    // heights are measured.
    engine.frames(200);
    EXPECT_LT(blood->transform().position().y, 0.3f) << "on the ground";

    const auto bones = engine.scene()->componentsOfType<platform::Rigidbody>();
    EXPECT_GE(bones.size(), 9u);
    // A joint that is not connected would let a limb fall away from the body.
    for (auto* j : engine.scene()->componentsOfType<platform::Joint>()) EXPECT_TRUE(j->connected());
    const platform::Vec3 pelvis = doll->find("Pelvis")->transform().position();
    EXPECT_LT(pelvis.y, 0.5f) << "lying down";
    EXPECT_GT(pelvis.y, -0.05f) << "not through the ground";
    // The height is left out, so this is the distance along the ground from (2, 3), where the man
    // was placed.
    EXPECT_LT(glm::length(platform::Vec3(pelvis.x - 2, 0, pelvis.z - 3)), 1.5f) << "where the man stood";
    const platform::Vec3 gunAt = root(c.gun)->transform().position();
    EXPECT_LT(gunAt.y, 0.3f);
    EXPECT_GT(gunAt.y, -0.05f);
  }
}

TEST_F(CharacterTemplates, EffectsRemoveThemselves) {
  struct Case {
    const char* name;
    int frames;
  } const cases[] = {{"CrateExplosion", 60}, {"BloodSpray", 40}};
  for (const Case& c : cases) {
    engine.loadSceneFromJson("fx", R"({"objects": []})");
    const platform::Template* t = engine.templates().find(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    engine.scene()->instantiate(*t, platform::Vec3(1, 2, 3), platform::Quat(1, 0, 0, 0));
    // Checks that the effect exists one frame after the spawn; without this, an effect that had
    // not appeared at all would pass the removal check.
    engine.frame();
    EXPECT_NE(root(c.name), nullptr);
    engine.frames(c.frames);
    EXPECT_EQ(root(c.name), nullptr) << c.name;
  }
}

}  // namespace
