// The order the solid parts of the 3D view are drawn in. Standing parts
// first, grouped by kind of surface (fewer program changes) and near to far
// within a kind; the ground planes last, since they lie behind most of what
// stands on them and the depth test then spares their hidden pixels the
// shading. Each part also carries how its mesh is cut. CPU only; depends on
// SceneDrawList and MeshDetail.
#pragma once

#include <vector>

#include "render/scene/MeshDetail.h"
#include "render/scene/SceneDrawList.h"

namespace render {

struct OrderedPart {
  const DrawItem* item = nullptr;
  int variant = 0;  // the kind of surface (the renderer's program)
  MeshCut cut;
  float distance = 0;
};

class DrawOrder {
 public:
  static bool isGround(const DrawItem& item) { return item.mesh == MeshKind::kPlane; }
  static void sort(std::vector<OrderedPart>& parts);
};

}  // namespace render
