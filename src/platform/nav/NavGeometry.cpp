/*
 * Gathers boxes and quads as world-space triangles in flat arrays. Shapes place their corners
 * through toWorld, then addTriangle settles the winding against a reference point. Triangle t owns
 * indices 3t to 3t + 2 and the flag walkable_[t], so both arrays must grow together.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>

namespace platform {

int NavGeometry::addVertex(const Vec3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return vertexCount() - 1;
}

void NavGeometry::addTriangle(int a, int b, int c, const Vec3& inside, bool walkable) {
  auto at = [this](int i) { return Vec3(vertices_[3 * i], vertices_[3 * i + 1], vertices_[3 * i + 2]); };
  const Vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
  const Vec3 middle = (at(a) + at(b) + at(c)) / 3.0f;
  // A negative dot means the normal faces `inside`, and swapping two corners reverses it. Corners
  // (0,0,0), (1,0,0), (0,0,1) give a normal along -y, which is flipped if `inside` lies below.
  if (glm::dot(n, middle - inside) < 0.0f) std::swap(b, c);
  triangles_.insert(triangles_.end(), {a, b, c});
  walkable_.push_back(walkable);
}

void NavGeometry::addBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, bool walkable) {
  const Vec3 h = size * 0.5f;
  int v[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: 1 for x, 2 for y, 4 for z, so corner 5 is +x, -y, +z.
    const Vec3 corner = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    v[i] = addVertex(Vec3(toWorld * Vec4(corner, 1.0f)));
  }
  const Vec3 inside = Vec3(toWorld * Vec4(center, 1.0f));
  // Faces as corner quads: -x, +x, -y, +y, -z, +z.
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : faces) {
    addTriangle(v[f[0]], v[f[1]], v[f[2]], inside, walkable);
    addTriangle(v[f[0]], v[f[2]], v[f[3]], inside, walkable);
  }
}

void NavGeometry::addQuad(const Mat4& toWorld, const Vec3& center, const Vec2& size, bool walkable) {
  const Vec2 h = size * 0.5f;
  int v[4];
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) v[i] = addVertex(Vec3(toWorld * Vec4(center + Vec3(corners[i].x, 0, corners[i].y), 1.0f)));
  // Taking the reference point in local space keeps the quad facing its own up direction, even
  // under a mirroring transform.
  const Vec3 below = Vec3(toWorld * Vec4(center - Vec3(0, 1, 0), 1.0f));
  addTriangle(v[0], v[1], v[2], below, walkable);
  addTriangle(v[0], v[2], v[3], below, walkable);
}

void NavGeometry::bounds(Vec3& lo, Vec3& hi) const {
  // Without vertices lo stays above hi, so callers should test empty() first.
  lo = Vec3(1e30f);
  hi = Vec3(-1e30f);
  for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
    const Vec3 v(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
}

}  // namespace platform
