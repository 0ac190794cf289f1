/*
 * Picks a mesh's fineness from its size on screen and builds it. A draw item's model matrix gives
 * its radius, the camera turns that into pixels, and levelFor tries the levels from coarse to fine
 * until the outline's error is small enough. The level then indexes the tables of slices and
 * stacks.
 */
#include "render/MeshDetail.h"

#include <algorithm>
#include <cmath>

#include "render/Primitives.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;
// One entry per level, finest first; levelFor's search relies on that order.
constexpr int kSlices[MeshDetail::kLevels] = {24, 16, 10};
constexpr int kSphereStacks[MeshDetail::kLevels] = {16, 10, 6};
constexpr int kCapsuleStacks[MeshDetail::kLevels] = {8, 5, 3};

int clampLevel(int level) { return std::clamp(level, 0, MeshDetail::kLevels - 1); }

// How far a polygon of `slices` sides strays inside the circle round it, per unit of radius.
float sag(int slices) { return 1.0f - std::cos(kPi / float(slices)); }

}  // namespace

bool MeshDetail::isRound(MeshKind kind) {
  return kind == MeshKind::kSphere || kind == MeshKind::kCapsule || kind == MeshKind::kCylinder ||
         kind == MeshKind::kCone;
}

int MeshDetail::slices(int level) { return kSlices[clampLevel(level)]; }
int MeshDetail::sphereStacks(int level) { return kSphereStacks[clampLevel(level)]; }
int MeshDetail::capsuleStacks(int level) { return kCapsuleStacks[clampLevel(level)]; }

float MeshDetail::radiusOnScreen(const DrawItem& item, const CameraView& view, float viewportHeight) {
  // Round about y: the width sets the outline (a sphere's height as well).
  float across = std::max(glm::length(platform::Vec3(item.model[0])), glm::length(platform::Vec3(item.model[2])));
  if (item.mesh == MeshKind::kSphere) across = std::max(across, glm::length(platform::Vec3(item.model[1])));
  const float radius = 0.5f * across;
  // Clip w is the depth ahead of a perspective camera (1 for a flat one).
  const float w = (view.viewProjection * glm::vec4(platform::Vec3(item.model[3]), 1.0f)).w;
  // Half the length counts too, so a long part reaching back to the eye is treated as near.
  const float reach = std::max(radius, glm::length(platform::Vec3(item.model[1])) * 0.5f);
  // Written as a negation so that a NaN depth also ends here, and the huge radius leads to level
  // 0.
  if (!(w > reach)) return 1e30f;
  // A radius of 0.1 at depth 10, with a projection factor of 2 and 1000 pixels of height, gives 10
  // pixels.
  return radius * std::abs(view.projection[1][1]) * 0.5f * viewportHeight / w;
}

int MeshDetail::levelFor(MeshKind kind, float radiusPixels) {
  if (!isRound(kind)) return 0;
  // Ten slices stray 0.049 of the radius, so they serve up to about 15 pixels; sixteen serve up to
  // about 39, and beyond that the full level is used.
  for (int level = kLevels - 1; level > 0; --level)
    if (radiusPixels * sag(kSlices[level]) <= kMaxErrorPixels) return level;
  return 0;
}

int MeshDetail::levelFor(const DrawItem& item, const CameraView& view, float viewportHeight) {
  if (!isRound(item.mesh)) return 0;
  return levelFor(item.mesh, radiusOnScreen(item, view, viewportHeight));
}

MeshData MeshDetail::build(MeshKind kind, int level, float endRadius) {
  switch (kind) {
    case MeshKind::kSphere: return Primitives::sphere(slices(level), sphereStacks(level));
    case MeshKind::kCapsule: return Primitives::capsule(endRadius, slices(level), capsuleStacks(level));
    case MeshKind::kCylinder: return Primitives::cylinder(slices(level));
    case MeshKind::kCone: return Primitives::cone(slices(level));
    case MeshKind::kPlane: return Primitives::plane();
    case MeshKind::kQuad: return Primitives::quad();
    // The box leaves the switch for the cube below.
    case MeshKind::kBox: break;
  }
  return Primitives::cube();
}

}  // namespace render
