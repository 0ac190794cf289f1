// The six planes of a camera's view volume, taken from its view-projection
// matrix, for skipping parts that cannot show. A part is one of the
// primitives that fill the unit box about the origin, placed by a model
// matrix; it is tested by the sphere around that box, so a part is kept
// when in doubt and never wrongly dropped. Depends on Math only.
#pragma once

#include <array>

#include "platform/math/Math.h"

namespace render {

class Frustum {
 public:
  static Frustum of(const platform::Mat4& viewProjection);
  bool mayContainSphere(const platform::Vec3& centre, float radius) const;
  // The unit box about the origin, placed by `model`.
  bool mayContain(const platform::Mat4& model) const;

 private:
  std::array<platform::Vec4, 6> planes_{};  // inside: dot(xyz, p) + w >= 0, xyz of unit length
};

}  // namespace render
