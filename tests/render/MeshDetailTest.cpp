// Level of detail of round parts and the order solid parts are drawn in:
// a far small part gets fewer triangles, a near one (or one seen through a
// narrow scope) the full mesh, and the ground comes after what stands on it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "render/scene/CameraView.h"
#include "render/scene/DrawOrder.h"
#include "render/scene/MeshDetail.h"

namespace {

using platform::Mat4;
using platform::Vec3;
using render::DrawItem;
using render::MeshDetail;
using render::MeshKind;

DrawItem part(MeshKind kind, Vec3 at, Vec3 size) {
  DrawItem item;
  item.mesh = kind;
  // Scales first, then moves, so the size applies about the part's own centre. The other way round
  // a head of 0.22 placed at z = 60 would end up at 13.2.
  item.model = glm::scale(glm::translate(Mat4(1.0f), at), size);
  return item;
}

// Sits at the origin looking along +z, so a part's z is its distance ahead.
render::CameraView camera(float fieldOfView) {
  return render::CameraView::make(Vec3(0), platform::Quat(1, 0, 0, 0), fieldOfView, 16.0f / 9.0f, 0.3f, 1000.0f);
}

TEST(MeshDetail, FarSmallPartsGetFewerTrianglesAndNearOnesTheFullMesh) {
  constexpr float kViewHeight = 540;
  // Level 0 is the full mesh and higher numbers are coarser.
  const int coarsest = MeshDetail::kLevels - 1;
  struct Case {
    const char* what;
    DrawItem item;
    float fieldOfView;
    int level;
  };
  // At 60 degrees and 540 pixels, one metre at a distance of one metre covers about 468 pixels.
  // The head's radius of 0.11 is then about 0.9 pixels at 60 m, 26 at 2 m and 51 at 1 m; through
  // the 1 degree scope it is about 57 at 60 m. The pole's half width gives 0.6 pixels, its half
  // height 29. Round or behind the eye such a size means nothing, and the full mesh is expected.
  const Case cases[] = {
      {"a head 60 m away", part(MeshKind::kSphere, {0, 0, 60}, Vec3(0.22f)), 60, coarsest},
      {"a head 2 m away gets the middle level", part(MeshKind::kSphere, {0, 0, 2}, Vec3(0.22f)), 60, 1},
      {"a head 1 m away", part(MeshKind::kSphere, {0, 0, 1}, Vec3(0.22f)), 60, 0},
      {"the same far head through a narrow scope", part(MeshKind::kSphere, {0, 0, 60}, Vec3(0.22f)), 1, 0},
      {"a thin limb 60 m away", part(MeshKind::kCapsule, {0, 0, 60}, {0.1f, 0.45f, 0.1f}), 60, coarsest},
      {"a tall thin pole far off is judged by its width", part(MeshKind::kCylinder, {0, 0, 80}, {0.2f, 10, 0.2f}), 60,
       coarsest},
      {"a tank 20 m away", part(MeshKind::kCylinder, {0, 0, 20}, {6, 3, 6}), 60, 0},
      {"a part round the eye", part(MeshKind::kSphere, {0, 0, 0.5f}, Vec3(3)), 60, 0},
      {"a part behind the eye", part(MeshKind::kCone, {0, 0, -40}, Vec3(0.2f)), 60, 0},
      {"a far box has one mesh", part(MeshKind::kBox, {0, 0, 300}, Vec3(0.2f)), 60, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeshDetail::levelFor(c.item, camera(c.fieldOfView), kViewHeight), c.level) << c.what;
}

TEST(MeshDetail, DetailNeverDropsAsAPartGrowsOnScreen) {
  for (MeshKind kind : {MeshKind::kSphere, MeshKind::kCapsule, MeshKind::kCylinder, MeshKind::kCone}) {
    int previous = MeshDetail::kLevels - 1;
    EXPECT_EQ(MeshDetail::levelFor(kind, 1.0f), previous);
    // Steps of a tenth, 80 in all, so that a level rising again between two thresholds is noticed.
    for (float radius = 1; radius < 2000; radius *= 1.1f) {
      const int level = MeshDetail::levelFor(kind, radius);
      EXPECT_LE(level, previous) << "radius " << radius;
      previous = level;
    }
    // Without this a function stuck at the coarsest level would pass the loop.
    EXPECT_EQ(previous, 0);
  }
}

TEST(MeshDetail, EachCoarserLevelHasFewerTriangles) {
  for (MeshKind kind : {MeshKind::kSphere, MeshKind::kCapsule, MeshKind::kCylinder, MeshKind::kCone}) {
    // Larger than any real count, so level 0 passes the strict comparison and sets the mark for
    // the next.
    size_t previous = SIZE_MAX;
    for (int level = 0; level < MeshDetail::kLevels; ++level) {
      const render::MeshData mesh = MeshDetail::build(kind, render::MeshCut{level}, 0.25f);
      // Still the same solid in the unit box.
      EXPECT_NEAR(mesh.max().x, 0.5f, 1e-4f) << int(kind) << " level " << level;
      EXPECT_NEAR(mesh.max().y, 0.5f, 1e-4f) << int(kind) << " level " << level;
      // Strictly fewer: a level that saved nothing over the one before would fail.
      EXPECT_LT(mesh.indices.size(), previous) << int(kind) << " level " << level;
      previous = mesh.indices.size();
    }
  }
}

TEST(MeshDetail, LongFlatPartsAreCutIntoTheFewestSlabsThatKeepEachPieceWithinReach) {
  constexpr float kReach = 63;
  const render::CameraView view = camera(60);
  struct Case {
    const char* what;
    DrawItem item;
    int axis, pieces;
    bool small;
  };
  // The piece count is the long side over the reach, rounded up: 170 / 63 is 2.7, so 3, and 200 /
  // 63 is 3.2, so 4. The ground is too long both ways, so slabs along one axis would still be too
  // wide. 900 would take 15 slabs, more than allowed. Those cases stay whole and report that their
  // pieces are not small.
  const Case cases[] = {
      {"a house", part(MeshKind::kBox, {0, 0, 20}, {10, 8, 12}), 0, 1, true},
      {"a long road", part(MeshKind::kBox, {0, 0, 20}, {14, 0.04f, 170}), 2, 3, true},
      {"a long block of flats", part(MeshKind::kBox, {0, 0, 20}, {14, 18, 90}), 2, 2, true},
      {"a cross road", part(MeshKind::kBox, {0, 0, 20}, {130, 0.04f, 10}), 0, 3, true},
      {"a tall mast", part(MeshKind::kBox, {0, 0, 20}, {10, 200, 10}), 1, 4, true},
      {"a strip of ground", part(MeshKind::kPlane, {0, 0, 20}, {30, 1, 100}), 2, 2, true},
      {"the ground, too wide to cut one way", part(MeshKind::kPlane, {0, 0, 0}, {240, 1, 240}), 0, 1, false},
      {"a road too long for the slabs", part(MeshKind::kBox, {0, 0, 0}, {10, 0.1f, 900}), 0, 1, false},
      {"a round part is never cut", part(MeshKind::kCylinder, {0, 0, 20}, {80, 2, 80}), 0, 1, false},
  };
  for (const Case& c : cases) {
    const render::MeshCut cut = MeshDetail::cutFor(c.item, view, 540, kReach);
    EXPECT_EQ(cut.smallPieces, c.small) << c.what;
    EXPECT_EQ(cut.pieces, c.pieces) << c.what;
    // With a single piece there is no cut, so its axis is left open.
    if (c.pieces > 1) {
      EXPECT_EQ(cut.axis, c.axis) << c.what;
    }
  }
  // Without a limit nothing is cut.
  EXPECT_EQ(MeshDetail::cutFor(cases[1].item, view, 540, 1e30f).pieces, 1);
}

TEST(MeshDetail, CutSlabsMakeTheSameSolidWithSharedCorners) {
  // Half the length of the cross product is a triangle's area. The sum shows gaps, overlaps and
  // extra inner walls that the bounds alone would miss.
  auto area = [](const render::MeshData& m) {
    float sum = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      sum += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return sum;
  };
  for (int axis = 0; axis < 3; ++axis) {
    // The braces give level, axis and pieces, in that order.
    const render::MeshData box = MeshDetail::build(MeshKind::kBox, {0, axis, 3}, 0);
    // Six faces of area 1. Closing the slabs where they meet would add at least 1 for each of the
    // two cuts.
    EXPECT_NEAR(area(box), 6.0f, 1e-4f) << "axis " << axis;
    // Four sides of three strips and two whole ends, two triangles each.
    EXPECT_EQ(box.indices.size(), size_t(3 * 2 * (4 * 3 + 2))) << "axis " << axis;
  }
  // Cut in four along z: four strips of two triangles, so 24 indices.
  const render::MeshData plane = MeshDetail::build(MeshKind::kPlane, {0, 2, 4}, 0);
  EXPECT_NEAR(area(plane), 1.0f, 1e-5f);
  EXPECT_EQ(plane.indices.size(), size_t(3 * 2 * 4));
  // Strips share the corners where they meet: a 1 x 4 strip has 2 x 5 of them.
  EXPECT_EQ(plane.positions.size(), 10u);
}

TEST(DrawOrder, GroundComesAfterStandingPartsWhichGoByKindThenNearToFar) {
  const DrawItem ground = part(MeshKind::kPlane, {0, 0, 0}, {500, 1, 500});
  const DrawItem road = part(MeshKind::kPlane, {0, 0.01f, 30}, {8, 1, 200});
  const DrawItem wallNear = part(MeshKind::kBox, {0, 2, 10}, Vec3(4));
  const DrawItem wallFar = part(MeshKind::kBox, {0, 2, 80}, Vec3(4));
  const DrawItem head = part(MeshKind::kSphere, {0, 1.7f, 40}, Vec3(0.22f));
  // Handed over out of order. The expected result follows the second value, then the last: the
  // head at 40 precedes the wall at 10, and the ground comes last although its distance of 1 is
  // the smallest.
  std::vector<render::OrderedPart> parts = {
      {&ground, 3, {}, 1.0f}, {&wallFar, 1, {}, 80.0f}, {&road, 2, {}, 30.0f}, {&head, 0, {}, 40.0f}, {&wallNear, 1, {}, 10.0f},
  };
  render::DrawOrder::sort(parts);
  std::vector<const DrawItem*> order;
  for (const auto& p : parts) order.push_back(p.item);
  // Compared by address, so the two walls, alike but for their place, cannot be mistaken for each
  // other.
  const std::vector<const DrawItem*> expected = {&head, &wallNear, &wallFar, &road, &ground};
  EXPECT_EQ(order, expected);
}

}  // namespace
