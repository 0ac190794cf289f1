/*
 * Grows the vertex and index arrays and scans positions for bounds; triangles name vertices by the
 * index addVertex returns.
 */
#include "render/scene/MeshData.h"

namespace render {

uint32_t MeshData::addVertex(const platform::Vec3& p, const platform::Vec3& n) {
  positions.push_back(p);
  normals.push_back(n);
  return uint32_t(positions.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

platform::Vec3 MeshData::min() const {
  // With no positions this stays at 1e30, so min() then lies above max().
  platform::Vec3 m(1e30f);
  for (const auto& p : positions) m = glm::min(m, p);
  return m;
}

platform::Vec3 MeshData::max() const {
  platform::Vec3 m(-1e30f);
  for (const auto& p : positions) m = glm::max(m, p);
  return m;
}

}  // namespace render
