// A camera of the 3D scene: looks along its object's forward (z), y up,
// with a vertical field of view in degrees; draws the layers whose bits are
// set in cullingMask into its viewport (x, y, width, height as shares of
// the window, from the lower left). Cameras draw in order of depth, the
// highest on top. The renderer sets `aspect` to the viewport's width over
// height each frame. A camera with `leastAspect` keeps, on a screen
// narrower than that shape, the width of view it has at that shape: its
// field of view opens upwards and downwards instead (a rifle on show stays
// whole at 4:3 and in portrait). Depends on the scene core only.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Camera : public Component {
  SNIPER_COMPONENT(Camera)
 public:
  static constexpr const char* kMainTag = "MainCamera";

  float fieldOfView = 60;
  int cullingMask = -1;  // every layer
  float nearClip = 0.1f;
  float farClip = 1000;
  float depth = 0;
  Vec4 clearColor{0.5f, 0.6f, 0.7f, 1};
  Vec4 viewport{0, 0, 1, 1};
  float aspect = 16.0f / 9.0f;
  float leastAspect = 0;  // 0: the vertical field of view holds at every shape

  // The vertical field of view drawn at the current aspect, in degrees.
  float shownFieldOfView() const { return shownFieldOfView(aspect); }
  float shownFieldOfView(float atAspect) const;

  // The enabled camera on the first active object tagged "MainCamera";
  // without one, the enabled camera of highest depth; nullptr when none.
  static Camera* main(const Scene& scene);
  // Enabled cameras on active objects, lowest depth first (drawing order);
  // equal depths keep scene order.
  static std::vector<Camera*> active(const Scene& scene);

  bool drawsLayer(int layer) const;
  // World direction of the ray from the camera through a viewport point
  // ((0, 0) lower left, (1, 1) upper right), unit length.
  Vec3 screenToWorldDirection(Vec2 point01) const;
  // A world point as (x, y) in the viewport (0..1 when in view) and z its
  // distance in front of the camera (negative behind it).
  Vec3 worldToViewportPoint(const Vec3& world) const;
};

}  // namespace platform
