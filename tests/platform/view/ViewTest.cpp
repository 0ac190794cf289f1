// What the renderer reads: which camera is the main one, the order cameras
// draw in, picking rays, and the small render-facing components.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/Scene.h"
#include "platform/view/Camera.h"
#include "platform/view/Effect.h"
#include "platform/view/Figure.h"
#include "platform/view/Light.h"
#include "platform/view/Shape.h"

using platform::Camera;
using platform::Vec2;
using platform::Vec3;

namespace {

// Loads small scenes from JSON into an engine and checks what their view components report. load
// wraps an array of objects in a scene document, and find and mainPath look in the scene the
// engine currently holds, so a test calls load before either. mainPath gives "none" when there is
// no main camera, which lets that outcome sit in a table of expected paths.
struct View : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Only", "only.json"}})};
  void load(const std::string& objects) { engine.loadSceneFromJson("test", R"({"objects": )" + objects + "}"); }
  platform::SceneObject* find(const char* path) const { return engine.scene()->find(path); }
  std::string mainPath() const {
    Camera* c = Camera::main(*engine.scene());
    return c ? c->object().path() : "none";
  }
};

// Scope has the tag but the lowest depth, so choosing by tag and choosing by depth give different
// answers. Marker has the tag and no Camera, so with Scope off a tagged object still remains and
// must not stop the fall back to depth.
const char* kCameras = R"([
  {"name": "Scope", "tag": "MainCamera", "components": [{"type": "Camera", "depth": -1}]},
  {"name": "Bullet", "components": [{"type": "Camera", "depth": 2}]},
  {"name": "Overview", "components": [{"type": "Camera", "depth": 5}]},
  {"name": "Marker", "tag": "MainCamera"}])";

TEST_F(View, TheMainCameraIsTheTaggedOneElseTheDeepest) {
  struct Case {
    const char* name;
    std::function<void(View&)> arrange;
    const char* expected;
  };
  // With Scope out, depth decides: Overview at 5, then Bullet at 2, then nothing. Switching off
  // the object and disabling only its Camera must count alike.
  const Case cases[] = {
      {"tagged wins over depth", [](View&) {}, "/Scope"},
      {"tagged object off", [](View& v) { v.find("/Scope")->setActive(false); }, "/Overview"},
      {"tagged camera disabled", [](View& v) { v.find("/Scope")->getComponent<Camera>()->setEnabled(false); },
       "/Overview"},
      {"deepest off too",
       [](View& v) {
         v.find("/Scope")->setActive(false);
         v.find("/Overview")->setActive(false);
       },
       "/Bullet"},
      {"no camera left",
       [](View& v) {
         for (const char* p : {"/Scope", "/Bullet", "/Overview"}) v.find(p)->setActive(false);
       },
       "none"},
  };
  for (const Case& c : cases) {
    // Loaded afresh for each case, since arrange switches objects off and that would otherwise
    // carry into the next one.
    load(kCameras);
    c.arrange(*this);
    EXPECT_EQ(mainPath(), c.expected) << c.name;
  }
}

TEST_F(View, CamerasDrawLowestDepthFirst) {
  load(kCameras);
  // Bullet's depth of 2 lies between the other two, so it would show up in the middle if disabled
  // cameras were still listed.
  find("/Bullet")->getComponent<Camera>()->setEnabled(false);
  std::vector<std::string> order;
  for (Camera* c : Camera::active(*engine.scene())) order.push_back(c->object().name());
  EXPECT_EQ(order, (std::vector<std::string>{"Scope", "Overview"}));
}

TEST_F(View, PickingRaysGoThroughTheViewportPoint) {
  // A field of view of 90 at aspect 1 puts the view's edges at tan 45 = 1, so the upper right
  // corner is (1, 1, 1) before turning. The quarter turn takes +z to +x and +x to -z, which gives
  // the (1, 1, -1) expected below.
  load(R"([{"name": "Cam", "position": [1, 2, 3], "rotation": [0, 90, 0],
            "components": [{"type": "Camera", "fieldOfView": 90, "aspect": 1}]}])");
  auto* cam = find("/Cam")->getComponent<Camera>();
  auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(cam->screenToWorldDirection({0.5f, 0.5f}), Vec3(1, 0, 0)));  // turned to face +x
  EXPECT_TRUE(near(cam->screenToWorldDirection({1, 1}), glm::normalize(Vec3(1, 1, -1))));
  // A point along a ray lands back on the same viewport point.
  const Vec2 points[] = {{0.25f, 0.75f}, {0.9f, 0.1f}, {0.5f, 0.5f}};
  for (Vec2 p : points) {
    // The ray is only a direction, so the camera's position has to be added to get a world point.
    // The distance of 7 must not matter to the viewport x and y.
    const Vec3 world = cam->transform().position() + cam->screenToWorldDirection(p) * 7.0f;
    const Vec3 back = cam->worldToViewportPoint(world);
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_GT(back.z, 0);
  }
  EXPECT_LT(cam->worldToViewportPoint({-5, 2, 3}).z, 0);  // behind
}

// A camera with a least aspect sees as far to the sides on a narrower screen
// as at that shape, and keeps its vertical field of view on a wider one.
TEST_F(View, ALeastAspectKeepsTheWidthOfViewOnNarrowerScreens) {
  load(R"([{"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60, "leastAspect": 1.7777778}]}])");
  auto* cam = find("/Cam")->getComponent<Camera>();
  // Returns the tangent of half the horizontal view angle: the camera is not turned, so x runs
  // sideways and z forward. It leaves the aspect it was given on the camera, so later projections
  // use that one until it is set again.
  const auto sideways = [&](float aspect) {
    cam->aspect = aspect;
    const Vec3 edge = cam->screenToWorldDirection({1, 0.5f});
    return edge.x / edge.z;
  };
  const float wide = sideways(16.0f / 9.0f);
  EXPECT_NEAR(sideways(4.0f / 3.0f), wide, 1e-4f);
  EXPECT_NEAR(sideways(9.0f / 16.0f), wide, 1e-4f);
  // At 16:9 the side tangent is tan 30 * 1.778 = 1.026. Keeping it at 9:16 takes a vertical
  // tangent of 1.026 / 0.5625 = 1.825, an angle of about 122.5 degrees.
  EXPECT_GT(cam->shownFieldOfView(9.0f / 16.0f), 120);
  EXPECT_FLOAT_EQ(cam->shownFieldOfView(21.0f / 9.0f), 60);
  // Width grows with aspect here: 2.333 / 1.778 is about 1.31, just over the factor asked for.
  EXPECT_GT(sideways(21.0f / 9.0f), wide * 1.3f);
  // The projection back agrees, so a point at the view's side edge stays there.
  cam->aspect = 4.0f / 3.0f;
  EXPECT_NEAR(cam->worldToViewportPoint(cam->screenToWorldDirection({1, 0.5f}) * 5.0f).x, 1, 1e-4f);
  // Zero turns the least aspect off, so 4:3 shows 1.333 / 1.778 = 0.75 of the wide view.
  cam->leastAspect = 0;
  EXPECT_FLOAT_EQ(cam->shownFieldOfView(4.0f / 3.0f), 60);
  EXPECT_LT(sideways(4.0f / 3.0f), wide * 0.8f);
}

TEST_F(View, CullingMaskBitsPickTheLayers) {
  Camera c;
  c.cullingMask = (1 << 0) | (1 << 9);
  // Layers 32 and -1 have no bit in the mask, and shifting an int by them is undefined in C++, so
  // they must come out as not drawn.
  const std::pair<int, bool> cases[] = {{0, true}, {9, true}, {1, false}, {31, false}, {32, false}, {-1, false}};
  for (auto [layer, drawn] : cases) EXPECT_EQ(c.drawsLayer(layer), drawn) << layer;
  // All bits set, including the sign bit that stands for layer 31.
  c.cullingMask = -1;
  EXPECT_TRUE(c.drawsLayer(31));
}

TEST_F(View, RenderFacingComponentsLoadFromSceneFiles) {
  load(R"([
    {"name": "Wall", "components": [{"type": "Shape", "kind": "plane", "size": [4, 0, 2],
      "color": [0.5, 0.2, 0.1, 1], "castShadows": false, "texture": "bricks"}]},
    {"name": "Odd", "components": [{"type": "Shape", "kind": "pyramid"}]},
    {"name": "Sun", "components": [{"type": "Light", "kind": 0, "intensity": 1.2, "shadows": true}]},
    {"name": "Lamp", "components": [{"type": "Light", "kind": 1, "range": 6, "color": [1, 0.9, 0.7, 1]}]},
    {"name": "Guard", "components": [{"type": "Figure", "height": 1.75, "armed": true, "gunKind": "rifle",
      "shirtColor": [0.2, 0.3, 0.2, 1]}, {"type": "Animation", "clips": [{"name": "walk", "loop": true}],
      "playAutomatically": "walk"}]},
    {"name": "Flash", "components": [{"type": "Effect", "kind": "muzzle", "lifetime": 0.5, "size": 0.3}]}])");
  EXPECT_EQ(find("/Wall")->getComponent<platform::Shape>()->drawnKind(), "plane");
  // A kind that is not known is drawn as a box instead of failing the load.
  EXPECT_EQ(find("/Odd")->getComponent<platform::Shape>()->drawnKind(), "box");
  EXPECT_FLOAT_EQ(find("/Lamp")->getComponent<platform::Light>()->range, 6);
  // The figure finds the Animation component on its own object; playAutomatically has the clip
  // playing before the test steps a frame.
  const platform::AnimationPlayer* pose = find("/Guard")->getComponent<platform::Figure>()->animation();
  ASSERT_NE(pose, nullptr);
  EXPECT_TRUE(pose->isPlaying("walk"));
}

TEST_F(View, AnEffectKnowsItsAgeButNeverGoesByItself) {
  // Frames run before the load, so a progress of 0 shows that age counts from the effect's own
  // start and not from the engine's.
  engine.frames(3);
  load(R"([{"name": "Flash", "components": [{"type": "Effect", "kind": "muzzle", "lifetime": 0.5}]}])");
  auto* flash = find("/Flash")->getComponent<platform::Effect>();
  EXPECT_FLOAT_EQ(flash->progress(), 0);
  // Two steps of 0.125 make 0.25 of a 0.5 lifetime, so half. Eight more reach 1.25, well past the
  // end, where progress stays at 1.
  for (int i = 0; i < 2; ++i) engine.frame(0.125f);
  EXPECT_FLOAT_EQ(flash->progress(), 0.5f);
  for (int i = 0; i < 8; ++i) engine.frame(0.125f);
  EXPECT_FLOAT_EQ(flash->progress(), 1);
  EXPECT_NE(find("/Flash"), nullptr);
}

}  // namespace
