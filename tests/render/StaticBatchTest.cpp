// Merging the still parts of a draw list: which parts are merged, how they
// are grouped into cells, that their corners land in world space with
// their colour, and that the cells are only built again when a still part
// changes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/scene/StaticBatch.h"

namespace {

using platform::Mat4;
using platform::Vec3;
using render::DrawItem;
using render::MeshKind;
using render::Pattern;
using render::StaticBatch;

DrawItem part(Vec3 at, Vec3 size, Pattern pattern = Pattern::kPlain, MeshKind mesh = MeshKind::kBox) {
  DrawItem item;
  item.mesh = mesh;
  item.model = glm::scale(glm::translate(Mat4(1.0f), at), size);
  item.pattern = pattern;
  item.still = true;
  item.color = {0.5f, 0.25f, 1.0f, 1.0f};
  return item;
}

TEST(StaticBatch, MergesOnlyStillPartsThatAreNeitherGlowingNorHuge) {
  struct Case {
    const char* what;
    DrawItem item;
    bool taken;
  };
  DrawItem moving = part({0, 0, 0}, {1, 1, 1});
  moving.still = false;
  DrawItem glowing = part({0, 0, 0}, {1, 1, 1});
  glowing.unlit = true;
  const Case cases[] = {
      {"a still box", part({0, 0, 0}, {2, 3, 4}), true},
      {"a still cylinder", part({0, 0, 0}, {2, 3, 2}, Pattern::kMetal, MeshKind::kCylinder), true},
      {"a moving box", moving, false},
      {"a lamp's glowing head", glowing, false},
      {"the ground", part({0, 0, 0}, {400, 0.04f, 400}, Pattern::kGrass), false},
  };
  for (const Case& c : cases) EXPECT_EQ(StaticBatch::takes(c.item), c.taken) << c.what;
}

TEST(StaticBatch, GroupsBySurfaceAndCellAndPlacesCornersInTheWorld) {
  render::SceneDrawList list;
  list.opaque = {part({1, 0, 1}, {1, 1, 1}), part({3, 0, 2}, {1, 1, 1}),          // one plain cell
                 part({2, 0, 3}, {1, 1, 1}, Pattern::kBricks),                     // same cell, other surface
                 part({2 + StaticBatch::kCellSize, 0, 3}, {1, 1, 1}),              // the next cell
                 part({0, 0, 0}, {400, 0.04f, 400}, Pattern::kGrass)};            // left alone
  StaticBatch batch;
  ASSERT_TRUE(batch.update(list, 1e30f));
  EXPECT_EQ(batch.parts(), 4u);
  ASSERT_EQ(batch.cells().size(), 3u);
  const render::StaticCell& first = batch.cells()[0];
  EXPECT_EQ(first.pattern, Pattern::kPlain);
  EXPECT_TRUE(first.flat);
  EXPECT_EQ(first.indices.size(), 2 * 36u);  // two boxes
  for (const render::FigureVertex& v : first.vertices) {
    EXPECT_GE(v.position.x, 0.5f - 1e-4f);
    EXPECT_LE(v.position.x, 3.5f + 1e-4f);
    EXPECT_EQ(v.color, render::FigureBatch::packColor({0.5f, 0.25f, 1.0f, 1.0f}));
  }
  EXPECT_NEAR(first.centre.x, 2.0f, 1e-4f);
  EXPECT_GT(first.radius, 1.5f);
}

TEST(StaticBatch, BuildsAgainOnlyWhenAStillPartOrTheFogReachChanges) {
  render::SceneDrawList list;
  list.opaque = {part({1, 0, 1}, {1, 1, 30})};
  StaticBatch batch;
  EXPECT_TRUE(batch.update(list, 1e30f));
  EXPECT_FALSE(batch.update(list, 1e30f));
  const size_t whole = batch.cells()[0].indices.size();
  // A nearer fog cuts the long box into slabs.
  EXPECT_TRUE(batch.update(list, 10.0f));
  EXPECT_GT(batch.cells()[0].indices.size(), whole);
  list.opaque[0].model = glm::translate(list.opaque[0].model, Vec3(0, 1, 0));
  EXPECT_TRUE(batch.update(list, 10.0f));
  list.opaque.push_back(part({1, 0, 1}, {1, 1, 1}));
  list.opaque.back().still = false;
  EXPECT_FALSE(batch.update(list, 10.0f));
}

}  // namespace
