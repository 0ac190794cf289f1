// One built navigation mesh (Detour) and the queries the game asks of it:
// the nearest point on the surface, a path between two points, random points.
// Made by NavMeshBuilder; owned by a NavSurface. Depends on Detour and the
// platform random numbers only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

class Random;

enum class NavPathStatus { Complete, Partial, Invalid };

class NavMeshData {
 public:
  // Takes a Detour mesh initialised with its data.
  explicit NavMeshData(dtNavMesh* mesh);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // The nearest point of the surface within maxDistance of point (a ball).
  bool samplePosition(const Vec3& point, float maxDistance, Vec3& out) const;
  // The nearest point within a box of the given half extents; the box lets
  // agents search further up and down than sideways.
  bool nearest(const Vec3& point, const Vec3& halfExtents, Vec3& out, uint64_t* poly = nullptr) const;
  // Corners of the shortest path from `from` to `to` (both snapped to the
  // surface within halfExtents), the first being the snapped start. A target
  // that cannot be reached gives the path to the nearest reachable point.
  NavPathStatus findPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents, std::vector<Vec3>& corners) const;
  // A point anywhere on the surface, each area equally likely.
  bool randomPoint(Random& random, Vec3& out) const;
  // A point of the surface reachable from center within about radius of it.
  bool randomPointAround(const Vec3& center, float radius, Random& random, Vec3& out) const;
  // Height of the surface under point, if a polygon lies within halfExtents.
  bool heightAt(const Vec3& point, const Vec3& halfExtents, float& y) const;

  int polygonCount() const;
  float area() const { return area_; }

 private:
  float computeArea() const;

  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  std::unique_ptr<dtQueryFilter> filter_;
  float area_ = 0.0f;
};

}  // namespace platform
