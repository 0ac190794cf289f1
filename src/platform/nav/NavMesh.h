// Navigation queries over every enabled NavSurface of the running engine's
// scene, for components that ask about the ground without an agent.
// Depends on the engine and the navigation folder; knows no game class.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/NavMeshData.h"

namespace platform {

class NavSurface;
class Random;
class Scene;

class NavMesh {
 public:
  // The nearest point of any surface within maxDistance of point (a ball).
  static bool samplePosition(const Vec3& point, float maxDistance, Vec3& out);
  // A random point of the surfaces, each square metre equally likely.
  static bool randomPoint(Random& random, Vec3& out);
  // A random point reachable from center, within about radius of it.
  static bool randomPointAround(const Vec3& center, float radius, Random& random, Vec3& out);
  // The corners of a path on the surface under `from`.
  static NavPathStatus calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);

  // The surface (of the given scene) with a polygon nearest to point within
  // the half extents, or null.
  static NavSurface* surfaceNear(Scene& scene, const Vec3& point, const Vec3& halfExtents);
  // Built surfaces of the current scene.
  static std::vector<NavSurface*> surfaces();
};

}  // namespace platform
