/*
 * Turns a camera's placement and lens settings into view and projection matrices: of() reads them
 * from a Camera component and hands them to make(), whose combined matrix project() then applies.
 */
#include "render/scene/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/view/Camera.h"

namespace render {

CameraView CameraView::make(const platform::Vec3& position, const platform::Quat& rotation, float fieldOfView,
                            float aspect, float nearClip, float farClip) {
  CameraView v;
  const platform::Mat4 placement = glm::translate(platform::Mat4(1.0f), position) * glm::mat4_cast(rotation);
  const platform::Mat4 mirrorZ = glm::scale(platform::Mat4(1.0f), platform::Vec3(1, 1, -1));
  v.view = mirrorZ * glm::inverse(placement);
  const float nearPlane = std::max(nearClip, 0.001f);
  // Keeps the depth range from collapsing, which would divide by zero in the projection: clips of
  // 0 and 0 become 0.001 and 0.002.
  const float farPlane = std::max(farClip, nearPlane * 2.0f);
  const float fov = std::clamp(fieldOfView, 0.1f, 179.0f);
  v.projection = glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), nearPlane, farPlane);
  v.viewProjection = v.projection * v.view;
  v.eye = position;
  v.forward = rotation * platform::Vec3(0, 0, 1);
  return v;
}

CameraView CameraView::of(const platform::Camera& camera, float aspect) {
  const platform::Transform& t = camera.object().transform();
  return make(t.position(), t.rotation(), camera.shownFieldOfView(aspect), aspect, camera.nearClip, camera.farClip);
}

platform::Vec3 CameraView::project(const platform::Vec3& world) const {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  // Here w is the distance ahead of the eye along forward, so a point behind it has negative w and
  // comes out mirrored.
  return platform::Vec3(clip) / clip.w;
}

}  // namespace render
