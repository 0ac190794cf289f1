/*
 * Picks the scene's cameras and converts between viewport points and world space. Both conversions
 * take the same half-angle tangent from the shown field of view, so they agree with each other,
 * also when leastAspect has opened the view.
 */
#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace platform {

SNIPER_DEFINE_TYPE(Camera, "Camera", [](auto& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("cullingMask", &Camera::cullingMask);
  t.field("nearClip", &Camera::nearClip);
  t.field("farClip", &Camera::farClip);
  t.field("depth", &Camera::depth);
  t.field("clearColor", &Camera::clearColor);
  t.field("viewport", &Camera::viewport);
  t.field("aspect", &Camera::aspect);
  t.field("leastAspect", &Camera::leastAspect);
})

Camera* Camera::main(const Scene& scene) {
  // A tagged object whose camera is absent or switched off is passed over, and the search goes on
  // to the next tagged one.
  for (SceneObject* o : scene.findAllWithTag(kMainTag))
    if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  Camera* best = nullptr;
  for (Camera* c : scene.componentsOfType<Camera>())
    if (!best || c->depth > best->depth) best = c;
  return best;
}

std::vector<Camera*> Camera::active(const Scene& scene) {
  std::vector<Camera*> cameras = scene.componentsOfType<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

bool Camera::drawsLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so the range is
  // checked first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

namespace {
float tanHalfFov(float degrees) { return std::tan(glm::radians(std::clamp(degrees, 0.01f, 179.0f)) * 0.5f); }
}  // namespace

float Camera::shownFieldOfView(float atAspect) const {
  if (leastAspect <= 0 || atAspect <= 0 || atAspect >= leastAspect) return fieldOfView;
  // The tangent is scaled, not the angle: 60 degrees with leastAspect 1.6 at aspect 0.8 gives
  // 0.577 * 2 = 1.155, about 98.2 degrees.
  return glm::degrees(2.0f * std::atan(tanHalfFov(fieldOfView) * leastAspect / atAspect));
}

Vec3 Camera::screenToWorldDirection(Vec2 point01) const {
  const float t = tanHalfFov(shownFieldOfView());
  const Vec2 ndc = point01 * 2.0f - 1.0f;
  const Vec3 local(ndc.x * t * aspect, ndc.y * t, 1.0f);
  return glm::normalize(transform().rotation() * local);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float t = tanHalfFov(shownFieldOfView());
  // A point in the camera's own plane would divide by zero, so it reads as the middle. Behind the
  // camera x and y can still fall within 0..1, so callers must check z too.
  if (std::abs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
  const float x = local.x / (local.z * t * aspect), y = local.y / (local.z * t);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

}  // namespace platform
