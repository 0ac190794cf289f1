// How a part's mesh is cut into triangles for one camera.
// Round solids (sphere, capsule, cylinder, cone) by how big they show on
// screen: a far part a few pixels across gains nothing from 24 slices but
// still pays the rasteriser's set-up for every sliver of a triangle; a near
// one through the scope must stay round. Three levels: the coarsest whose
// outline strays at most kMaxErrorPixels from the true curve is chosen.
// Long flat solids (box, plane) into a few slabs along their longest side
// when the renderer works the fog out per corner: fog bends with distance,
// so it is only a straight line across a piece of limited reach.
// CPU only; depends on Primitives, SceneDrawList and CameraView.
#pragma once

#include "platform/math/Math.h"
#include "render/scene/CameraView.h"
#include "render/scene/MeshData.h"
#include "render/scene/SceneDrawList.h"

namespace render {

struct MeshCut {
  int level = 0;   // round solids: 0 full, MeshDetail::kLevels - 1 coarsest
  int axis = 0;    // flat solids: cut across this axis of the part (0 x, 1 y, 2 z)...
  int pieces = 1;  // ...into this many slabs
  bool smallPieces = true;  // every piece within the reach asked for
};

class MeshDetail {
 public:
  static constexpr int kLevels = 3;
  static constexpr float kMaxErrorPixels = 0.75f;
  static constexpr int kMaxPieces = 8;

  static bool isRound(MeshKind kind);
  static bool isFlat(MeshKind kind);
  // Round slices, and steps from pole to pole (sphere) or from the side to
  // the tip of each end (capsule).
  static int slices(int level);
  static int sphereStacks(int level);
  static int capsuleStacks(int level);

  // Radius in pixels of the part's round cross-section, seen by `view`
  // through a viewport `viewportHeight` pixels high; a part the eye is in
  // or behind counts as huge.
  static float radiusOnScreen(const DrawItem& item, const CameraView& view, float viewportHeight);
  static int levelFor(MeshKind kind, float radiusPixels);
  static int levelFor(const DrawItem& item, const CameraView& view, float viewportHeight);
  // Diagonal of the part's box in metres (a plane has no height).
  static float reach(const DrawItem& item);
  // The level, and for a flat part the fewest slabs (up to kMaxPieces)
  // that bring each piece's reach to at most maxPieceReach.
  static MeshCut cutFor(const DrawItem& item, const CameraView& view, float viewportHeight, float maxPieceReach);
  // The solid of `kind` cut as `cut` says; endRadius for capsules.
  static MeshData build(MeshKind kind, const MeshCut& cut, float endRadius);
};

}  // namespace render
