#include "render/scene/Frustum.h"

#include <cmath>

namespace render {

using platform::Vec3;
using platform::Vec4;

Frustum Frustum::of(const platform::Mat4& m) {
  // Rows of the matrix (glm keeps columns): clip x, y, z against w.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Frustum f;
  f.planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& p : f.planes_) {
    const float length = glm::length(Vec3(p));
    if (length > 0) p /= length;
  }
  return f;
}

bool Frustum::mayContainSphere(const Vec3& centre, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::mayContain(const platform::Mat4& model) const {
  // Half the box's diagonal bounds every corner of a sheared, scaled box.
  const float radius =
      0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) + glm::dot(Vec3(model[1]), Vec3(model[1])) +
                       glm::dot(Vec3(model[2]), Vec3(model[2])));
  return mayContainSphere(Vec3(model[3]), radius);
}

}  // namespace render
