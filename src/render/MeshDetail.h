// How finely a round solid (sphere, capsule, cylinder, cone) is cut into
// triangles, from how big it shows on screen. A far part a few pixels
// across gains nothing from 24 slices but still pays the rasteriser's
// set-up for every sliver of a triangle; a near one through the scope must
// stay round. Three levels: the coarsest whose outline strays at most
// kMaxErrorPixels from the true curve is chosen. Flat solids have one
// level. CPU only; depends on Primitives, SceneDrawList and CameraView.
#pragma once

#include "platform/math/Math.h"
#include "render/CameraView.h"
#include "render/MeshData.h"
#include "render/SceneDrawList.h"

namespace render {

class MeshDetail {
 public:
  static constexpr int kLevels = 3;  // 0: full, kLevels - 1: coarsest
  static constexpr float kMaxErrorPixels = 0.75f;

  static bool isRound(MeshKind kind);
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
  // The solid of `kind` cut at `level`; endRadius for capsules.
  static MeshData build(MeshKind kind, int level, float endRadius);
};

}  // namespace render
