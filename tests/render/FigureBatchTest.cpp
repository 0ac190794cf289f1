// The people's batch: drawn without a shadow map it keeps only the
// triangles turned towards the eye (every one the camera could see stays,
// half or more of the rest go; mirrored parts too; flat ones keep both
// sides); what a person costs at each size; the parts widened to a least
// width on screen; the soft shadows under the feet and the darkened edges.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "render/scene/CameraView.h"
#include "render/scene/FigureBatch.h"
#include "render/scene/FigureBuilder.h"

namespace {

using platform::Mat4;
using platform::Vec3;

struct Part {
  const char* what;
  render::MeshKind mesh;
  Mat4 model;
  bool twoSided;
};

TEST(FigureBatch, FacingOnlyKeepsEveryTriangleTurnedToTheEyeAndDropsTheRest) {
  const render::CameraView view =
      render::CameraView::make(Vec3(0, 1.6f, -4), platform::Quat(1, 0, 0, 0), 40.0f, 16.0f / 9.0f, 0.3f, 100.0f);
  const Mat4 at = glm::translate(Mat4(1.0f), Vec3(0.3f, 1.2f, 2));
  const Part parts[] = {
      {"a head", render::MeshKind::kSphere, glm::scale(at, Vec3(0.2f, 0.24f, 0.22f)), false},
      {"a mirrored arm", render::MeshKind::kCapsule,
       glm::scale(glm::rotate(at, 0.7f, Vec3(0, 0, 1)), Vec3(-0.12f, 0.6f, 0.12f)), false},
      {"a rifle stock", render::MeshKind::kBox, glm::scale(glm::rotate(at, 1.1f, Vec3(0, 1, 0)), Vec3(0.05f, 0.1f, 0.4f)),
       false},
      {"a boot's cone", render::MeshKind::kCone, glm::scale(at, Vec3(0.1f, 0.2f, 0.1f)), false},
      {"a badge", render::MeshKind::kQuad, glm::scale(at, Vec3(0.1f)), true},
  };
  for (const Part& part : parts) {
    render::SceneDrawList list;
    render::DrawItem item;
    item.mesh = part.mesh;
    item.model = part.model;
    list.figureParts.push_back(item);
    list.figures.push_back({0, 1, Vec3(part.model[3]), 1.0f});
    render::FigureBatch all, facing;
    all.build(list, view, 720.0f);
    facing.build(list, view, 720.0f, true);
    ASSERT_FALSE(all.empty()) << part.what;
    const size_t triangles = all.indices().size() / 3, kept = facing.indices().size() / 3;
    if (part.twoSided) {
      EXPECT_EQ(kept, triangles) << part.what;
      continue;
    }
    EXPECT_GT(kept, 0u) << part.what;
    EXPECT_LT(kept, triangles * 7 / 10) << part.what;
    // What the eye sees of each kept triangle, as the rasteriser would: its
    // corners projected, counted in the winding the renderer's front faces have.
    const auto shownArea = [&](const render::FigureBatch& batch, size_t t) {
      glm::vec2 c[3];
      for (int k = 0; k < 3; ++k) c[k] = glm::vec2(view.project(batch.vertices()[batch.indices()[3 * t + size_t(k)]].position));
      return (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
    };
    // Front faces wind one way on screen (clockwise, see CameraView): every
    // kept triangle does, and every one left out of the full batch the other way.
    size_t frontInAll = 0;
    for (size_t t = 0; t < triangles; ++t) frontInAll += shownArea(all, t) < 0;
    for (size_t t = 0; t < kept; ++t) EXPECT_LT(shownArea(facing, t), 1e-9f) << part.what << " triangle " << t;
    EXPECT_EQ(kept, frontInAll) << part.what;
  }
}

}  // namespace

namespace {

// What a person costs the driver, in triangles turned to the eye, at the
// sizes a player sees people: 22 pixels tall in the hip view, 60, and 200
// through the scope. The budget is about a third over what the people cost
// before their silhouettes were strengthened, the shadow under the feet
// included.
TEST(FigureBatch, APersonsTrianglesStayWithinTheBudgetAtEverySize) {
  using render::FigureLook;
  FigureLook soldier, civilian, woman, zombie;
  soldier.armed = soldier.vest = true;
  soldier.headwear = FigureLook::Headwear::kHelmet;
  civilian.carrying = FigureLook::Carrying::kBag;
  civilian.headwear = FigureLook::Headwear::kCap;
  woman.woman = true;
  woman.hairStyle = FigureLook::Hair::kLong;
  woman.outfit = FigureLook::Outfit::kDress;
  zombie.zombie = true;
  struct Case {
    const char* who;
    FigureLook look;
    size_t before[3];  // at 22, 60 and 200 pixels
  } cases[] = {{"soldier", soldier, {142, 280, 1132}},
               {"civilian", civilian, {106, 218, 913}},
               {"woman", woman, {91, 190, 811}},
               {"zombie", zombie, {100, 218, 869}}};
  const float sizes[] = {22.0f, 60.0f, 200.0f};
  for (int size = 0; size < 3; ++size) {
    const float tall = sizes[size];
    // 40 degrees over 720 rows: the distance at which 1.8 m is `tall` pixels.
    const float distance = 1.8f * 720.0f / (tall * 2 * std::tan(glm::radians(20.0f)));
    const render::CameraView view =
        render::CameraView::make(Vec3(0, 0.9f, -distance), platform::Quat(1, 0, 0, 0), 40.0f, 16.0f / 9.0f, 0.3f, 500.0f);
    for (const Case& c : cases) {
      render::SceneDrawList list;
      const Mat4 root = glm::rotate(Mat4(1.0f), glm::radians(160.0f), Vec3(0, 1, 0));
      render::FigureBuilder::build(root, c.look, render::FigurePose::forClip("idle", 1.0f, 0, c.look.armed), list.figureParts);
      render::FigureSpan span{0, list.figureParts.size(), Vec3(0, 0.9f, 0), 1.35f};
      span.shadowRadius = 0.49f;
      list.figures.push_back(span);
      render::FigureBatch batch;
      batch.build(list, view, 720.0f, true);
      const size_t triangles = (batch.indices().size() + batch.shadowIndices().size()) / 3;
      EXPECT_GT(triangles, c.before[size] / 2) << c.who << " at " << tall << " px";
      EXPECT_LE(triangles, c.before[size] * 4 / 3) << c.who << " at " << tall << " px";
    }
  }
}

}  // namespace

namespace {

render::CameraView lookingAhead() {
  return render::CameraView::make(Vec3(0, 1.6f, 0), platform::Quat(1, 0, 0, 0), 40.0f, 16.0f / 9.0f, 0.3f, 500.0f);
}

// Pixels a metre at `distance` ahead of lookingAhead() in 720 rows.
float pixelsPerMetre(float distance) { return 720.0f / (2 * distance * std::tan(glm::radians(20.0f))); }

// A rifle's barrel 5 cm thick keeps its least width on screen far off,
// and is drawn as built where it is wide enough; other thin parts are not widened.
TEST(FigureBatch, PartsThatNameAPersonKeepTheirLeastWidthOnScreen) {
  struct Case {
    float distance, minPixels, expectPixels;
  } cases[] = {{200.0f, 1.2f, 1.2f}, {10.0f, 1.2f, 0.05f * pixelsPerMetre(10.0f)}, {60.0f, 0.0f, 0.05f * pixelsPerMetre(60.0f)}};
  for (const Case& c : cases) {
    render::SceneDrawList list;
    render::DrawItem barrel;
    barrel.model = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 1.6f, c.distance)), Vec3(0.05f, 0.05f, 0.8f));
    barrel.minPixels = c.minPixels;
    list.figureParts.push_back(barrel);
    list.figures.push_back({0, 1, Vec3(0, 1.6f, c.distance), 1.0f});
    render::FigureBatch batch;
    batch.build(list, lookingAhead(), 720.0f);
    ASSERT_FALSE(batch.empty()) << c.distance;
    const float across = (batch.max().x - batch.min().x) * pixelsPerMetre(c.distance);
    EXPECT_NEAR(across, c.expectPixels, 0.02f * c.expectPixels) << c.distance << " m";
  }
}

// Each standing person in view gets a disc at the feet, darkest in the
// middle and clear at the rim; the fallen and those out of view get none.
// Faces turned edge-on to the eye come out darker, those facing it keep
// their colour.
TEST(FigureBatch, PeopleStandOnASoftShadowAndDarkenAtTheirEdges) {
  render::SceneDrawList list;
  render::DrawItem head;
  head.mesh = render::MeshKind::kSphere;
  head.color = platform::Vec4(0.8f, 0.6f, 0.4f, 1);
  const Vec3 feet[] = {{0, 0, 8}, {1, 0, 8}, {0, 0, -8}};  // the last behind the eye
  const float shadow[] = {0.5f, 0.0f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    head.model = glm::scale(glm::translate(Mat4(1.0f), feet[i] + Vec3(0, 1.6f, 0)), Vec3(0.3f));
    list.figureParts.push_back(head);
    render::FigureSpan span{size_t(i), 1, feet[i] + Vec3(0, 0.9f, 0), 1.0f};
    span.feet = feet[i];
    span.shadowRadius = shadow[i];
    list.figures.push_back(span);
  }
  render::FigureBatch batch;
  batch.build(list, lookingAhead(), 720.0f);
  ASSERT_EQ(batch.figures(), 2);
  const auto& v = batch.shadowVertices();
  ASSERT_FALSE(v.empty());
  float darkest = 0, rim = 1;
  for (const render::FigureVertex& corner : v) {
    const float alpha = float(corner.color >> 24) / 255.0f;
    const float off = glm::length(Vec3(corner.position.x, 0, corner.position.z) - feet[0]);
    EXPECT_LE(off, 0.5f + 1e-4f);
    EXPECT_NEAR(corner.position.y, 0, 0.02f);
    EXPECT_EQ(corner.color & 0xFFFFFFu, 0u) << "black";
    if (off < 1e-4f) darkest = alpha;
    if (off > 0.5f - 1e-3f) rim = std::min(rim, alpha);
  }
  EXPECT_GT(darkest, 0.4f);
  EXPECT_EQ(rim, 0.0f);
  for (uint32_t i : batch.shadowIndices()) ASSERT_LT(i, v.size());
  // The head: the corner nearest the eye keeps its colour, the ones round its rim are darker.
  uint32_t nearest = 0, rimColour = 0xFFFFFFFFu;
  float nearestZ = 1e9f;
  for (const render::FigureVertex& corner : batch.vertices()) {
    if (glm::length(Vec3(corner.position.x, corner.position.y - 1.6f, 0)) > 0.9f) continue;
    if (corner.position.z < nearestZ) nearestZ = corner.position.z, nearest = corner.color;
    if (std::abs(corner.position.z - 8) < 0.01f && (corner.color & 0xFF) < (rimColour & 0xFF)) rimColour = corner.color;
  }
  EXPECT_EQ(nearest, render::FigureBatch::packColor(head.color));
  EXPECT_LT(float(rimColour & 0xFF), 0.8f * 255.0f * 0.8f);
  EXPECT_GE(float(rimColour & 0xFF), 0.8f * 255.0f * render::FigureBatch::kEdgeShade - 1);
}

}  // namespace
