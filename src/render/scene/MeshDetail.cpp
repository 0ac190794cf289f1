/*
 * Chooses how finely a part is tessellated for one view, then builds that mesh. cutFor takes a
 * level from the part's projected radius and, for boxes and planes, a slab count from its
 * world-space diagonal. build turns the resulting MeshCut into triangles through Primitives.
 */
#include "render/scene/MeshDetail.h"

#include <algorithm>
#include <cmath>

#include "render/scene/Primitives.h"

namespace render {

using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
// Indexed by level, finest first; levelFor relies on the slice counts falling, as it searches from
// the coarse end.
constexpr int kSlices[MeshDetail::kLevels] = {24, 16, 10};
constexpr int kSphereStacks[MeshDetail::kLevels] = {16, 10, 6};
constexpr int kCapsuleStacks[MeshDetail::kLevels] = {8, 5, 3};

int clampLevel(int level) { return std::clamp(level, 0, MeshDetail::kLevels - 1); }

// How far a polygon of `slices` sides strays inside the circle round it, per unit of radius.
float sag(int slices) { return 1.0f - std::cos(kPi / float(slices)); }

// Lengths of the part's box along its own three axes.
Vec3 extents(const DrawItem& item) {
  // A plane's mesh has no thickness, so its y scale must not lengthen the diagonal.
  return {glm::length(Vec3(item.model[0])), item.mesh == MeshKind::kPlane ? 0.0f : glm::length(Vec3(item.model[1])),
          glm::length(Vec3(item.model[2]))};
}

}  // namespace

bool MeshDetail::isRound(MeshKind kind) {
  return kind == MeshKind::kSphere || kind == MeshKind::kCapsule || kind == MeshKind::kCylinder ||
         kind == MeshKind::kCone;
}

bool MeshDetail::isFlat(MeshKind kind) {
  return kind == MeshKind::kBox || kind == MeshKind::kPlane || kind == MeshKind::kQuad;
}

int MeshDetail::slices(int level) { return kSlices[clampLevel(level)]; }
int MeshDetail::sphereStacks(int level) { return kSphereStacks[clampLevel(level)]; }
int MeshDetail::capsuleStacks(int level) { return kCapsuleStacks[clampLevel(level)]; }

float MeshDetail::radiusOnScreen(const DrawItem& item, const CameraView& view, float viewportHeight) {
  // Round about y: the width sets the outline (a sphere's height as well).
  float across = std::max(glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[2])));
  if (item.mesh == MeshKind::kSphere) across = std::max(across, glm::length(Vec3(item.model[1])));
  const float radius = 0.5f * across;
  // Clip w is the depth ahead of a perspective camera (1 for a flat one).
  const float w = (view.viewProjection * glm::vec4(Vec3(item.model[3]), 1.0f)).w;
  // A tall part can surround the eye while its centre is ahead, so half the height counts here
  // too.
  const float reach = std::max(radius, glm::length(Vec3(item.model[1])) * 0.5f);
  // Keeps tiny or negative w out of the division; the huge radius makes levelFor pick level 0. The
  // negated test catches NaN as well.
  if (!(w > reach)) return 1e30f;
  return radius * std::abs(view.projection[1][1]) * 0.5f * viewportHeight / w;
}

int MeshDetail::levelFor(MeshKind kind, float radiusPixels) {
  if (!isRound(kind)) return 0;
  // Coarsest first, so the first fit wins. Ten slices stray 0.049 of the radius, enough up to
  // about 15 pixels; sixteen stray 0.019, enough up to about 39.
  for (int level = kLevels - 1; level > 0; --level)
    if (radiusPixels * sag(kSlices[level]) <= kMaxErrorPixels) return level;
  return 0;
}

int MeshDetail::levelFor(const DrawItem& item, const CameraView& view, float viewportHeight) {
  if (!isRound(item.mesh)) return 0;
  return levelFor(item.mesh, radiusOnScreen(item, view, viewportHeight));
}

float MeshDetail::reach(const DrawItem& item) { return glm::length(extents(item)); }

MeshCut MeshDetail::cutFor(const DrawItem& item, const CameraView& view, float viewportHeight, float maxPieceReach) {
  MeshCut cut;
  cut.level = levelFor(item, view, viewportHeight);
  const Vec3 e = extents(item);
  if (glm::length(e) <= maxPieceReach) return cut;
  cut.smallPieces = false;
  if (item.mesh != MeshKind::kBox && item.mesh != MeshKind::kPlane) return cut;
  // A plane lies in x and z; a box may be long along any axis.
  int axis = e.z > e.x ? 2 : 0;
  if (item.mesh == MeshKind::kBox && e.y > e[axis]) axis = 1;
  Vec3 piece = e;
  // One piece has already failed. A 40 by 3 by 4 box with a limit of 12 fails at three slabs
  // (diagonal 14.2) and stops at four (10 long, diagonal 11.2).
  for (int pieces = 2; pieces <= kMaxPieces; ++pieces) {
    piece[axis] = e[axis] / float(pieces);
    if (glm::length(piece) <= maxPieceReach) return {cut.level, axis, pieces, true};
  }
  // Even kMaxPieces slabs are too long, or the cross-section alone exceeds the limit: the part
  // stays whole, with smallPieces false.
  return cut;
}

MeshData MeshDetail::build(MeshKind kind, const MeshCut& cut, float endRadius) {
  switch (kind) {
    case MeshKind::kSphere: return Primitives::sphere(slices(cut.level), sphereStacks(cut.level));
    case MeshKind::kCapsule: return Primitives::capsule(endRadius, slices(cut.level), capsuleStacks(cut.level));
    case MeshKind::kCylinder: return Primitives::cylinder(slices(cut.level));
    case MeshKind::kCone: return Primitives::cone(slices(cut.level));
    case MeshKind::kPlane: return Primitives::plane(cut.axis, cut.pieces);
    case MeshKind::kQuad: return Primitives::quad();
    case MeshKind::kBox: break;
  }
  return Primitives::cube(cut.axis, cut.pieces);
}

}  // namespace render
