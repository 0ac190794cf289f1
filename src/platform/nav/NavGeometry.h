// The triangles a navigation mesh is built from, in world space, each marked
// walkable (its up-facing parts may be walked on) or blocking only.
// Plain data with a few shape helpers; depends on the maths only.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

class NavGeometry {
 public:
  // A box of `size` centred at `center` in the space of `toWorld`.
  void addBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, bool walkable);
  // A flat x-by-z rectangle centred at `center`, facing up in that space.
  void addQuad(const Mat4& toWorld, const Vec3& center, const Vec2& size, bool walkable);

  bool empty() const { return triangles_.empty(); }
  const std::vector<float>& vertices() const { return vertices_; }    // x, y, z per vertex
  const std::vector<int>& triangles() const { return triangles_; }    // three vertex indices each
  const std::vector<bool>& walkable() const { return walkable_; }     // per triangle
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  // Bounds of every vertex.
  void bounds(Vec3& lo, Vec3& hi) const;

 private:
  int addVertex(const Vec3& v);
  // Adds the triangle so that its normal points away from `inside`.
  void addTriangle(int a, int b, int c, const Vec3& inside, bool walkable);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<bool> walkable_;
};

}  // namespace platform
