// Effects that remove themselves, blood pools under ragdolls, and the other
// one-line scene helpers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using platform::Vec3;

struct SmallBehaviours : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  platform::SceneObject* find(const char* path) { return engine.scene()->find(path); }
  // Frames until the object is gone, at most limit.
  int framesUntilGone(const char* path, int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine.frame();
      if (!find(path)) return i;
    }
    return -1;
  }
};

TEST_F(SmallBehaviours, EffectsLiveTheirTimeInScaledSeconds) {
  struct Case {
    const char* type;
    float timeScale;
    int frames;  // 1/40 s frames
  } cases[] = {
      {"AutoDestroy", 1.0f, 51},           // first frame at 0.025 s, gone at 1.275 s
      {"AutoDestroy", 0.5f, 101},          // slow motion stretches it
      {"Effect_AutoDestruct", 1.0f, 31},   // first physics step at 0.025 s
      {"Effect_AutoDestruct", 0.5f, 62},   // first physics step in frame 2, at 0.025 s of game time
  };
  for (const Case& c : cases) {
    engine.loadSceneFromJson("fx", std::string(R"({"objects": [{"name": "Fx", "components": [{"type": ")") +
                                       c.type + R"("}]}]})");
    engine.time().timeScale = c.timeScale;
    EXPECT_EQ(framesUntilGone("/Fx", 400), c.frames) << c.type << " at " << c.timeScale;
  }
}

TEST_F(SmallBehaviours, BloodPoolsShowUnderTheRagdollAfterTheirDelay) {
  engine.loadSceneFromJson("rag", R"({"objects": [
    {"name": "R1", "position": [1, 0, 7], "components": [{"type": "Ragdoll", "blood": "/R1/Blood", "bloodPoint": "/R1/Hip"}],
     "children": [{"name": "Blood", "active": false}, {"name": "Hip", "position": [2, 1, 3]}]},
    {"name": "R2", "position": [0, 0, 0], "components": [{"type": "RagdollHandler", "blood": "/R2/Blood", "bloodPoint": "/R2/Hip"}],
     "children": [{"name": "Blood", "active": false, "position": [0, 5, 0]}, {"name": "Hip", "position": [4, 1, 2]}]}]})");
  engine.frame();
  platform::SceneObject* pool2 = find("/Blood");  // detached to the root, flat
  ASSERT_NE(pool2, nullptr);
  EXPECT_NEAR(pool2->transform().localEulerAngles().x, 90.0f, 1e-3f);
  EXPECT_EQ(pool2->transform().position(), Vec3(0, 5, 0));

  // The waits begin at the first frame's start, 0.025 s in.
  engine.frames(59);  // 1.5 s
  EXPECT_FALSE(find("/R1/Blood")->activeSelf());
  engine.frame();  // 1.525 s
  platform::SceneObject* pool1 = find("/R1/Blood");
  EXPECT_TRUE(pool1->activeSelf());
  const Vec3 p1 = pool1->transform().position();
  EXPECT_NEAR(p1.x, 3.0f, 1e-5f);   // body point x
  EXPECT_NEAR(p1.y, 0.8f, 1e-5f);   // body point y less 0.2
  EXPECT_NEAR(p1.z, 7.0f, 1e-5f);   // the ragdoll's own z

  engine.frames(59);  // 3.0 s
  EXPECT_FALSE(pool2->activeSelf());
  engine.frame();
  EXPECT_TRUE(pool2->activeSelf());
  EXPECT_EQ(pool2->transform().position(), Vec3(4, 1, 2));
}

// Under the bullet camera's slow motion the pools wait their scaled time.
TEST_F(SmallBehaviours, BloodPoolsWaitLongerInSlowMotion) {
  engine.loadSceneFromJson("rag", R"({"objects": [
    {"name": "R1", "components": [{"type": "Ragdoll", "blood": "/R1/Blood", "bloodPoint": "/R1/Hip"}],
     "children": [{"name": "Blood", "active": false}, {"name": "Hip"}]},
    {"name": "R2", "components": [{"type": "RagdollHandler", "blood": "/R2/Blood", "bloodPoint": "/R2/Hip"}],
     "children": [{"name": "Blood", "active": false}, {"name": "Hip"}]}]})");
  engine.time().timeScale = 0.5f;
  struct Pool {
    const char* path;
    int framesShown;  // 1/40 s frames, each 0.0125 s of game time
  } const pools[] = {{"/R1/Blood", 121}, {"/Blood", 241}};  // 1.5 s and 3 s after the first frame
  int frame = 0;
  for (const Pool& p : pools) {
    for (; frame < p.framesShown - 1; ++frame) engine.frame();
    EXPECT_FALSE(find(p.path)->activeSelf()) << p.path;
    engine.frame();
    ++frame;
    EXPECT_TRUE(find(p.path)->activeSelf()) << p.path;
  }
}

TEST_F(SmallBehaviours, SpaceSwapsTheTestFigureForItsRagdoll) {
  engine.templates().add("Dummy", nlohmann::json::parse(R"({"name": "DummyRagdoll"})"));
  engine.loadSceneFromJson("t", R"({"objects": [
    {"name": "Figure", "position": [3, 0, 0], "components": [{"type": "testingAnimation", "refeenceRagdoll": "Dummy"}]}]})");
  engine.frames(3);
  EXPECT_NE(find("/Figure"), nullptr);
  engine.input().pressKey("space");
  engine.frame();
  EXPECT_EQ(find("/Figure"), nullptr);
  ASSERT_NE(find("/DummyRagdoll"), nullptr);
  EXPECT_EQ(find("/DummyRagdoll")->transform().position(), Vec3(3, 0, 0));
}

TEST_F(SmallBehaviours, SpritesFaceTheCameraAndTheLookPadTurns) {
  engine.loadSceneFromJson("t", R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "rotation": [10, 40, 0]},
    {"name": "Sprite", "components": [{"type": "BillBoard"}]},
    {"name": "Look", "components": [{"type": "Test"}]},
    {"name": "Spin", "components": [{"type": "SettingsRotate"}]}]})");
  engine.frame();
  engine.input().setPadAxes("cam", 5.0f, 2.0f);
  engine.frame();
  EXPECT_NEAR(glm::dot(find("/Sprite")->transform().rotation(), find("/Cam")->transform().rotation()), 1.0f, 1e-5f);
  const Vec3 look = find("/Look")->transform().eulerAngles();
  EXPECT_NEAR(look.x, 358.0f, 1e-3f);
  EXPECT_NEAR(look.y, 5.0f, 1e-3f);
  EXPECT_NEAR(find("/Spin")->transform().localEulerAngles().z, 2.0f, 1e-3f);  // two 0.02 s steps in 0.05 s
}

}  // namespace
