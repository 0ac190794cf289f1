// The still shapes of a SceneDrawList (a district's buildings and
// furniture) merged into a few meshes: placed in world space with their
// colour on each corner and grouped by surface (pattern, flat or round,
// pieces small enough for fog per corner) and by square cells of the ground,
// so the renderer draws a whole district in a few dozen calls and still
// leaves out the cells outside the view. Built again only when the still
// shapes or the cut they need change. Glowing parts and parts too big to
// merge (the ground) are left to be drawn one by one.
// CPU only; depends on MeshDetail, FigureBatch (its vertex) and SceneDrawList.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/math/Math.h"
#include "render/scene/FigureBatch.h"
#include "render/scene/MeshDetail.h"
#include "render/scene/SceneDrawList.h"

namespace render {

struct StaticCell {
  Pattern pattern = Pattern::kPlain;
  bool flat = false;         // boxes only: the pattern is laid per corner
  bool smallPieces = true;   // every piece within the fog's reach
  platform::Vec3 lo{0.0f}, hi{0.0f};  // the box round its corners
  platform::Vec3 centre{0.0f};
  float radius = 0;
  std::vector<FigureVertex> vertices;
  std::vector<uint32_t> indices;
};

class StaticBatch {
 public:
  static constexpr float kCellSize = 48.0f;
  // Parts reaching further than this (the ground) stay single.
  static constexpr float kMaxReach = 120.0f;

  static bool takes(const DrawItem& item);
  // Merges the still parts of `list`, flat ones cut in slabs of at most
  // `pieceReach`; true when the cells changed since the last call.
  bool update(const SceneDrawList& list, float pieceReach);
  const std::vector<StaticCell>& cells() const { return cells_; }
  size_t parts() const { return parts_; }

 private:
  static uint64_t signature(const SceneDrawList& list, float pieceReach);
  void add(StaticCell& cell, const DrawItem& item, const MeshCut& cut);
  const MeshData& unitMesh(const DrawItem& item, const MeshCut& cut);

  bool built_ = false;
  uint64_t signature_ = 0;
  std::vector<StaticCell> cells_;
  std::map<int, MeshData> meshes_;
  size_t parts_ = 0;
};

}  // namespace render
