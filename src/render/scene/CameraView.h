// The matrices of one camera for OpenGL. Scene coordinates are left-handed
// (x right, y up, z forward); GL's eye space looks down -z. The view
// matrix is the inverse of the camera's placement (scale ignored) followed
// by a mirror of z, so a point ahead of the camera lands at negative eye z;
// the mirror reverses triangle winding, which the renderer allows for.
// Depends on Math and the Camera component only.
#pragma once

#include "platform/math/Math.h"

namespace platform {
class Camera;
}

namespace render {

struct CameraView {
  platform::Mat4 view{1.0f};
  platform::Mat4 projection{1.0f};
  platform::Mat4 viewProjection{1.0f};
  platform::Vec3 eye{0.0f};
  platform::Vec3 forward{0, 0, 1};

  static CameraView make(const platform::Vec3& position, const platform::Quat& rotation, float fieldOfView,
                         float aspect, float nearClip, float farClip);
  static CameraView of(const platform::Camera& camera, float aspect);
  // Clip-space position (after the perspective divide) of a world point.
  platform::Vec3 project(const platform::Vec3& world) const;
};

}  // namespace render
