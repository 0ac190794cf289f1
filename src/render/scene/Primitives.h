// The solids everything in the 3D view is built from, each fitting the
// unit box centred on the origin, so a scale by the wanted size in metres
// gives the solid: a cube, a sphere, a cylinder, a capsule and a cone
// (apex up) standing along y, a plane facing up (x by z) and a quad facing
// -z (x by y). A capsule's round ends keep their shape under its final
// scale when built for that scale's height-to-width ratio.
// Depends on MeshData only.
#pragma once

#include "render/scene/MeshData.h"

namespace render {

class Primitives {
 public:
  // Cut into `pieces` equal slabs along `axis` (0 x, 1 y, 2 z) sharing
  // their corners, so what is worked out per corner can follow a long part
  // without cracks; the same solid whatever the cut.
  static MeshData cube(int axis = 0, int pieces = 1);
  static MeshData sphere(int slices = 24, int stacks = 16);
  static MeshData cylinder(int slices = 24);
  // endRadius: the height of each round end as a share of the full height
  // (width / (2 * height) for a round capsule), at most 0.5.
  static MeshData capsule(float endRadius = 0.25f, int slices = 24, int stacks = 8);
  static MeshData cone(int slices = 24);
  static MeshData plane(int axis = 0, int pieces = 1);  // axis 0 (x) or 2 (z)
  static MeshData quad();
};

}  // namespace render
