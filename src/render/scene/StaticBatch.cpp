/*
 * Merges the still parts of a draw list into world-space meshes, one for each surface kind and
 * ground cell that has parts. Each update first hashes those parts together with the piece length
 * and stops there if the hash matches the last one. Otherwise it drops the cells, picks a cut for
 * each part, appends the part's transformed unit mesh to its cell, and measures the cells' bounds
 * last, once their corners are complete. Unit meshes are cached by shape and cut, and outlive a
 * rebuild.
 */
#include "render/scene/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace render {

using platform::Mat4;
using platform::Vec3;

namespace {

// Round parts are merged at the middle level: the cut cannot follow each
// part's size on screen once merged.
constexpr int kRoundLevel = 1;

uint64_t mix(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
  return h;
}

// A cut that follows no camera: the middle level for round parts, slabs of
// at most `pieceReach` along the longest side for flat ones.
MeshCut cutOf(const DrawItem& item, float pieceReach) {
  MeshCut cut;
  if (MeshDetail::isRound(item.mesh)) {
    cut.level = kRoundLevel;
    return cut;
  }
  const float sx = glm::length(Vec3(item.model[0])), sy = glm::length(Vec3(item.model[1])),
              sz = glm::length(Vec3(item.model[2]));
  cut.axis = sx >= sz ? (sx >= sy ? 0 : 1) : (sz >= sy ? 2 : 1);
  const float longest = std::max({sx, sy, sz});
  const float reach = MeshDetail::reach(item);
  if (reach <= pieceReach) return cut;
  // Cutting the longest side n ways shortens the diagonal to about sqrt(reach^2 - longest^2 (1 - 1/n^2)).
  for (cut.pieces = 2; cut.pieces < MeshDetail::kMaxPieces; ++cut.pieces) {
    // With longest 40, reach 41 and pieceReach 15, three pieces leave about 16.1 and four about
    // 13.5, so the search stops at four if kMaxPieces allows it.
    const float along = longest / float(cut.pieces);
    if (std::sqrt(std::max(0.0f, reach * reach - longest * longest + along * along)) <= pieceReach) break;
  }
  // The loop can also end at kMaxPieces without a fit, so the length is tested again for the count
  // it settled on.
  const float along = longest / float(cut.pieces);
  cut.smallPieces = std::sqrt(std::max(0.0f, reach * reach - longest * longest + along * along)) <= pieceReach;
  return cut;
}

}  // namespace

// Both the hash and the merge filter through this test, so they cover the same parts.
bool StaticBatch::takes(const DrawItem& item) {
  return item.still && !item.unlit && item.mesh != MeshKind::kQuad && MeshDetail::reach(item) <= kMaxReach;
}

uint64_t StaticBatch::signature(const SceneDrawList& list, float pieceReach) {
  // The hash runs in list order, so the same parts in another order also cause a rebuild.
  uint64_t h = 14695981039346656037ull;
  h = mix(h, &pieceReach, sizeof pieceReach);
  for (const DrawItem& item : list.opaque) {
    if (!takes(item)) continue;
    h = mix(h, &item.model, sizeof item.model);
    h = mix(h, &item.color, sizeof item.color);
    const int kind[2] = {int(item.mesh), int(item.pattern)};
    h = mix(h, kind, sizeof kind);
  }
  return h;
}

const MeshData& StaticBatch::unitMesh(const DrawItem& item, const MeshCut& cut) {
  // End radii are rounded to 40ths so that near-equal capsules share a mesh: 0.26 gives 10, built
  // as 0.25.
  const int ends = item.mesh == MeshKind::kCapsule ? std::clamp(int(std::lround(item.endRadius * 40.0f)), 1, 20) : 0;
  // Each factor exceeds the largest value added after it (ends stop at 20, below 32), so different
  // cuts get different keys.
  const int key = (((int(item.mesh) * MeshDetail::kLevels + cut.level) * 32 + ends) * 3 + cut.axis) *
                      (MeshDetail::kMaxPieces + 1) +
                  cut.pieces;
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, MeshDetail::build(item.mesh, cut, float(ends) / 40.0f)).first;
  return it->second;
}

void StaticBatch::add(StaticCell& cell, const DrawItem& item, const MeshCut& cut) {
  const MeshData& mesh = unitMesh(item, cut);
  const Mat4& m = item.model;
  // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
  const uint32_t color = FigureBatch::packColor(item.color);
  // Mesh indices count from zero, so they are shifted past the corners already in the cell.
  const auto first = uint32_t(cell.vertices.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    cell.vertices.push_back({Vec3(m * glm::vec4(mesh.positions[i], 1.0f)), normals * mesh.normals[i], color});
  // A mirrored part turns its triangles round; turn them back.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    cell.indices.push_back(first + mesh.indices[i]);
    cell.indices.push_back(first + mesh.indices[mirrored ? i + 2 : i + 1]);
    cell.indices.push_back(first + mesh.indices[mirrored ? i + 1 : i + 2]);
  }
}

bool StaticBatch::update(const SceneDrawList& list, float pieceReach) {
  const uint64_t s = signature(list, pieceReach);
  // built_ makes the first call report a change even for an empty list.
  if (built_ && s == signature_) return false;
  built_ = true;
  signature_ = s;
  cells_.clear();
  parts_ = 0;
  using Key = std::tuple<int, bool, bool, int, int>;
  // Holds positions, not pointers, because cells_ may reallocate as it grows.
  std::map<Key, size_t> index;
  for (const DrawItem& item : list.opaque) {
    if (!takes(item)) continue;
    const MeshCut cut = cutOf(item, pieceReach);
    const Vec3 at(item.model[3]);
    const bool flat = MeshDetail::isFlat(item.mesh);
    // The part's origin picks the cell, and floor keeps cells even across zero: x of -10 falls in
    // -1, 10 in 0.
    const Key key{int(item.pattern), flat, cut.smallPieces, int(std::floor(at.x / kCellSize)),
                  int(std::floor(at.z / kCellSize))};
    auto [it, fresh] = index.emplace(key, cells_.size());
    if (fresh) {
      cells_.emplace_back();
      cells_.back().pattern = item.pattern;
      cells_.back().flat = flat;
      cells_.back().smallPieces = cut.smallPieces;
    }
    add(cells_[it->second], item, cut);
    ++parts_;
  }
  for (StaticCell& cell : cells_) {
    // Bounds come from the corners because a part may overhang its ground square.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const FigureVertex& v : cell.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    cell.lo = lo;
    cell.hi = hi;
    cell.centre = (lo + hi) * 0.5f;
    cell.radius = glm::length(hi - lo) * 0.5f;
  }
  return true;
}

}  // namespace render
