/*
 * Answers scene-wide questions by asking the mesh of each built surface and choosing between the
 * replies. builtSurfacesOf narrows the enabled surfaces to one scene, and queries that take no
 * scene use the current engine's, finding nothing when there is none. Paths and points around a
 * centre are handed to the one surface surfaceNear picks, so they do not cross from one surface to
 * another.
 */
#include "platform/nav/NavMesh.h"

#include "platform/Engine.h"
#include "platform/clock/Random.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

std::vector<NavSurface*> builtSurfacesOf(const Scene* scene) {
  std::vector<NavSurface*> out;
  if (!scene) return out;
  // Copied first: a first build may not change the list, but a surface's
  // hooks are not ours to trust.
  const std::vector<NavSurface*> all = NavSurface::enabled();
  // Surfaces without a mesh are left out here, which is why the callers use mesh() without testing
  // it.
  for (NavSurface* s : all)
    if (&s->scene() == scene && s->mesh()) out.push_back(s);
  return out;
}

Scene* currentScene() {
  Engine* e = Engine::current();
  return e ? e->scene() : nullptr;
}

}  // namespace

std::vector<NavSurface*> NavMesh::surfaces() { return builtSurfacesOf(currentScene()); }

bool NavMesh::samplePosition(const Vec3& point, float maxDistance, Vec3& out) {
  bool found = false;
  float best = 0.0f;
  for (NavSurface* s : surfaces()) {
    Vec3 p;
    if (!s->mesh()->samplePosition(point, maxDistance, p)) continue;
    const float d = glm::length(p - point);
    // On equal distances the earlier surface in the list wins.
    if (!found || d < best) {
      found = true;
      best = d;
      out = p;
    }
  }
  return found;
}

bool NavMesh::randomPoint(Random& random, Vec3& out) {
  const std::vector<NavSurface*> all = surfaces();
  float total = 0.0f;
  for (NavSurface* s : all) total += s->mesh()->area();
  // This form also rejects a total that is not a number.
  if (all.empty() || !(total > 0.0f)) return false;
  float pick = random.range(0.0f, total);
  // Surfaces are picked in proportion to area. With areas 30 and 10, a pick of 35 leaves 5 after
  // the first and -5 after the second, so the second is used. The last surface also takes whatever
  // rounding leaves over.
  for (NavSurface* s : all) {
    pick -= s->mesh()->area();
    if (pick <= 0.0f || s == all.back()) return s->mesh()->randomPoint(random, out);
  }
  return false;
}

bool NavMesh::randomPointAround(const Vec3& center, float radius, Random& random, Vec3& out) {
  Scene* scene = currentScene();
  if (!scene) return false;
  // The radius doubles as the half extents of the search, so center itself may lie off the
  // surface.
  NavSurface* s = surfaceNear(*scene, center, Vec3(radius));
  return s && s->mesh()->randomPointAround(center, radius, random, out);
}

NavPathStatus NavMesh::calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
  corners.clear();
  Scene* scene = currentScene();
  // The same half extents apply to both ends: each must have a surface within the box, 2 to the
  // sides and 4 up or down.
  const Vec3 extents(2.0f, 4.0f, 2.0f);
  NavSurface* s = scene ? surfaceNear(*scene, from, extents) : nullptr;
  return s ? s->mesh()->findPath(from, to, extents, corners) : NavPathStatus::Invalid;
}

NavSurface* NavMesh::surfaceNear(Scene& scene, const Vec3& point, const Vec3& halfExtents) {
  NavSurface* best = nullptr;
  float bestDistance = 0.0f;
  for (NavSurface* s : builtSurfacesOf(&scene)) {
    Vec3 p;
    if (!s->mesh()->nearest(point, halfExtents, p)) continue;
    const float d = glm::length(p - point);
    if (!best || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace platform
