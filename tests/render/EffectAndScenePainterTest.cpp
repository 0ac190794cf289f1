// What the 3D pass is given: effects over their lifetime, and the shapes,
// figures, lights and fog one camera sees.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/view/Camera.h"
#include "render/scene/EffectBuilder.h"
#include "render/scene/FigureBuilder.h"
#include "render/scene/ScenePainter.h"

namespace {

using platform::Mat4;
using platform::Vec3;
using render::DrawItem;
using render::EffectBuilder;
using render::EffectState;

// Builds one effect under an identity transform, so model[3] of an item is its offset from the
// effect's own place. The seed has a fixed default, which lets two calls with equal arguments be
// compared item by item.
std::vector<DrawItem> effect(const char* kind, float progress, float detail = 1, uint32_t seed = 7) {
  EffectState s;
  s.kind = kind;
  s.progress = progress;
  s.age = progress;  // a one-second life
  s.seed = seed;
  std::vector<DrawItem> out;
  EffectBuilder::build(Mat4(1.0f), s, detail, out);
  return out;
}

TEST(EffectBuilderTest, EachKindPlaysOutOverItsLife) {
  // The early sample at 0.05 must fall inside the shortest life of the list: the muzzle flash is
  // gone after 0.2, so a later sample could find it empty.
  for (const char* kind : {"muzzle", "blood", "impact", "explosion", "smoke", "trail", "sparkle"}) {
    const auto early = effect(kind, 0.05f);
    ASSERT_FALSE(early.empty()) << kind;
    for (const DrawItem& d : early) {
      EXPECT_FALSE(d.castShadows) << kind;
      EXPECT_GT(d.color.a, 0) << kind;
    }
    EXPECT_TRUE(effect(kind, 1.0f).empty()) << kind << " still shows at the end of its life";
    // The same effect is drawn the same way every time.
    const auto again = effect(kind, 0.05f);
    // Sizes are asserted first because the loop below indexes the second list by the length of the
    // first.
    ASSERT_EQ(again.size(), early.size());
    for (size_t i = 0; i < early.size(); ++i) EXPECT_EQ(again[i].model, early[i].model) << kind;
  }
  EXPECT_TRUE(effect("muzzle", 0.3f).empty());  // a flash is over in a fifth of its life
}

TEST(EffectBuilderTest, DetailThinsParticlesAndBloodFalls) {
  EXPECT_LT(effect("blood", 0.1f, 0.34f).size(), effect("blood", 0.1f, 1.0f).size());
  // Even at detail 0 at least one item is left, so an effect thins out but never vanishes through
  // the quality setting alone.
  EXPECT_GE(effect("blood", 0.1f, 0.0f).size(), 1u);
  // Averages the height of the items. An empty list would give 0/0, a NaN that fails either
  // comparison below, so an effect that has already ended cannot pass by accident.
  auto meanY = [](const std::vector<DrawItem>& v) {
    float y = 0;
    for (const auto& d : v) y += d.model[3].y;
    return y / float(v.size());
  };
  EXPECT_LT(meanY(effect("blood", 0.8f)), meanY(effect("blood", 0.1f)));
  EXPECT_GT(meanY(effect("smoke", 0.8f)), meanY(effect("smoke", 0.1f)));
  // Same kind and moment, seeds 1 and 2: the first item must land elsewhere, so the seed really
  // reaches the scatter.
  EXPECT_NE(effect("blood", 0.5f, 1, 1)[0].model, effect("blood", 0.5f, 1, 2)[0].model);
}

struct ScenePainterTest : ::testing::Test, rendertest::SceneEngine {
  render::SceneDrawList list;
  // The same list is handed over on each call; tests that collect twice rely on the painter
  // emptying it first. A failed assertion in here leaves only this helper, not the test that
  // called it.
  void collect() {
    platform::Camera* camera = platform::Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    const auto view = render::CameraView::of(*camera, 16.0f / 9.0f);
    render::ScenePainter::collect(scene(), *camera, view, render::RenderQuality::forLevel(2), list);
  }
};

TEST_F(ScenePainterTest, TheCameraDrawsOnlyItsLayersAndSortsGlassFarToNear) {
  // Culling mask 3 is binary 11, which admits layers 0 and 1. Layer 5 would need bit 32, and 3 &
  // 32 is 0, so both the shape and the figure of "Hidden" must be missing from the lists.
  load(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "cullingMask": 3,
                                                               "clearColor": [0.2, 0.3, 0.4, 1]}]},
           {"name": "Seen", "layer": 1, "position": [0, 0, 5], "components": [{"type": "Shape", "kind": "capsule", "size": [1, 4, 1]}]},
           {"name": "Hidden", "layer": 5, "components": [{"type": "Shape"}, {"type": "Figure"}]},
           {"name": "NearGlass", "position": [0, 0, 2], "components": [{"type": "Shape", "color": [1, 1, 1, 0.5]}]},
           {"name": "FarGlass", "position": [0, 0, 9], "components": [{"type": "Shape", "color": [1, 1, 1, 0.5]}]},
           {"name": "Man", "position": [1, 0, 6], "components": [{"type": "Figure"}]}])");
  collect();
  // Only the capsule is left here: the two panes have alpha 0.5 and go to the transparent list,
  // and the man's parts go to the figure lists.
  ASSERT_EQ(list.opaque.size(), 1u);
  ASSERT_EQ(list.figures.size(), 1u);  // the man, in the figure batch
  EXPECT_GE(list.figureParts.size(), size_t(render::FigureBuilder::kBodyParts));
  // With one figure in view its range covers the whole shared parts array.
  EXPECT_EQ(list.figures[0].count, list.figureParts.size());
  EXPECT_NEAR(list.figures[0].centre.x, 1, 1e-4f);
  EXPECT_EQ(list.opaque[0].mesh, render::MeshKind::kCapsule);
  // The radius is given as a share of the height: 0.5 m / 4 m = 0.125.
  EXPECT_FLOAT_EQ(list.opaque[0].endRadius, 0.125f);  // round ends of a 1 m wide, 4 m tall capsule
  ASSERT_EQ(list.transparent.size(), 2u);
  // Blending needs the farther pane drawn first, so the one at z = 9 comes before the one at z =
  // 2, although the scene lists them the other way round.
  EXPECT_GT(list.transparent[0].model[3].z, list.transparent[1].model[3].z);
  // The scene sets no fog of its own; the fog takes the camera's clear colour.
  EXPECT_EQ(list.fogColor, platform::Vec4(0.2f, 0.3f, 0.4f, 1));
}

// The marker is found through the scope and in the hip view alike: the same
// share of the picture at any distance and zoom, and gone with its figure.
TEST_F(ScenePainterTest, AMarkedFigureWearsAMarkerOverItsHeadUntilItIsSwitchedOff) {
  load(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
           {"name": "Target", "position": [0, 0, 10], "components": [{"type": "Figure", "marked": true, "height": 1.8}]},
           {"name": "Far", "position": [0, 0, 40], "components": [{"type": "Figure", "marked": true, "height": 1.8}]},
           {"name": "Walker", "position": [2, 0, 10], "components": [{"type": "Figure"}]}])");
  collect();
  // Both opaque items are markers, since bodies go to the figure lists. The unmarked walker adds a
  // third figure but no third marker.
  ASSERT_EQ(list.opaque.size(), 2u);
  ASSERT_EQ(list.figures.size(), 3u);
  // Markers come in scene order, Target before Far. These references point into list.opaque, so
  // they must not be used after the next collect().
  const render::DrawItem& near = list.opaque[0];
  const render::DrawItem& far = list.opaque[1];
  EXPECT_TRUE(near.unlit);
  EXPECT_FALSE(near.castShadows);
  EXPECT_GT(near.model[3].y, 1.9f);  // over the head
  EXPECT_NEAR(near.model[3].x, 0, 1e-4f);
  EXPECT_LT(near.model[1].y, 0);  // pointing down
  // At 40 m instead of 10 m the marker has to be 40 / 10 = 4 times as long to fill the same share
  // of the picture.
  EXPECT_NEAR(glm::length(Vec3(far.model[1])) / glm::length(Vec3(near.model[1])), 4, 0.2f);
  scene().find("/Target")->setActive(false);
  collect();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_NEAR(list.opaque[0].model[3].z, 40, 1e-3f);
}

TEST_F(ScenePainterTest, TheSunIsTheFirstDirectionalLightAndPointLightsTheNearestFour) {
  std::string objects = R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "kind": 0, "color": [1, 0, 0, 1], "intensity": 2}]},
    {"name": "Moon", "rotation": [0, 0, 0], "components": [{"type": "Light", "kind": 0}]})";
  // The lights are added farthest first, z = 60 down to 10, so taking the first four in scene
  // order would give 60 to 30 and fail. Sorted by distance, 10, 20, 30 and 40 stay and the last
  // two are dropped.
  for (int i = 6; i >= 1; --i)
    objects += R"(, {"name": "P)" + std::to_string(i) + R"(", "position": [0, 0, )" + std::to_string(i * 10) +
               R"(], "components": [{"type": "Light", "kind": 1, "range": 4}]})";
  load(objects + "]");
  collect();
  EXPECT_NEAR(list.sun.direction.y, -1, 1e-5f);  // pitched 90 degrees: shining straight down
  // Colour times intensity: red 1 * 2 = 2. The Moon is directional too but comes second, so it
  // adds nothing.
  EXPECT_EQ(list.sun.color, Vec3(2, 0, 0));
  ASSERT_EQ(list.points.size(), 4u);
  EXPECT_FLOAT_EQ(list.points[0].position.z, 10);
  EXPECT_FLOAT_EQ(list.points[3].position.z, 40);
  EXPECT_FLOAT_EQ(list.points[0].range, 4);

  // A second scene without lights, collected into the same list, also shows that the sun and point
  // lights of the first do not linger.
  load(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
  collect();
  EXPECT_LT(list.sun.direction.y, -0.5f);  // a default sun from above when the scene has none
  EXPECT_TRUE(list.points.empty());
}

// Unknown names fall back instead of failing: "marble" to the plain pattern, "teapot" to a box.
TEST(ScenePainterNames, PatternsAndMeshesByName) {
  EXPECT_EQ(render::ScenePainter::patternFor("bricks"), render::Pattern::kBricks);
  EXPECT_EQ(render::ScenePainter::patternFor("road"), render::Pattern::kAsphalt);
  EXPECT_EQ(render::ScenePainter::patternFor("marble"), render::Pattern::kPlain);
  EXPECT_EQ(render::ScenePainter::meshFor("cone"), render::MeshKind::kCone);
  EXPECT_EQ(render::ScenePainter::meshFor("teapot"), render::MeshKind::kBox);
}

}  // namespace
