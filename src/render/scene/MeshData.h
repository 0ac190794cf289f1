// Triangles on the CPU: positions, normals and indices of one primitive.
// Winding: the cross product (b - a) x (c - a) of each triangle points out
// of the solid, in scene coordinates (y up, z forward, x right).
// Depends on Math only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace render {

struct MeshData {
  std::vector<platform::Vec3> positions;
  std::vector<platform::Vec3> normals;
  std::vector<uint32_t> indices;

  uint32_t addVertex(const platform::Vec3& p, const platform::Vec3& n);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Bounding box corners, for tests and culling.
  platform::Vec3 min() const;
  platform::Vec3 max() const;
};

}  // namespace render
