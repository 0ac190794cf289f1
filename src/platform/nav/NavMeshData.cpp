/*
 * Owns one Detour mesh with its query object and answers questions about nearest points, heights,
 * paths and random points. Apart from randomPoint, these queries first snap their input to a
 * polygon inside a search box and fail if there is none. Random queries draw from the caller's
 * generator through the file-level pointer `drawing`, which a Drawing object sets for the length
 * of the call.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "platform/clock/Random.h"

namespace platform {

namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 512;
constexpr int kQueryNodes = 4096;

// Detour draws its random numbers through a plain function; this is the
// generator of the query running now (single game thread).
Random* drawing = nullptr;
float drawUniform() {
  // [0, 1): 24 random bits.
  return static_cast<float>(drawing->next() >> 8) * (1.0f / 16777216.0f);
}

// Clears the pointer on early returns too. Two must not overlap, since the inner one would leave
// the pointer null for the outer.
struct Drawing {
  explicit Drawing(Random& r) { drawing = &r; }
  ~Drawing() { drawing = nullptr; }
};

}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh) : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {
  // The node count limits how far a path search can spread; when the nodes run out, Detour returns
  // a partial path.
  query_->init(mesh_, kQueryNodes);
  // Accepts a polygon with at least one flag set, which leaves out those the builder gave 0.
  filter_->setIncludeFlags(0xffff);
  filter_->setExcludeFlags(0);
  area_ = computeArea();
}

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMeshData::polygonCount() const {
  int n = 0;
  // The pointer to const selects getTile's public overload; the non-const one is private in
  // Detour.
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

float NavMeshData::computeArea() const {
  float total = 0.0f;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header) continue;
    for (int p = 0; p < t->header->polyCount; ++p) {
      const dtPoly& poly = t->polys[p];
      // Off-mesh connections are stored as polygons too but cover no ground.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      const float* a = &t->verts[poly.verts[0] * 3];
      // Splits the polygon into a fan around its first vertex. dtTriArea2D gives twice the signed
      // area seen from above, hence the absolute value here and the half at the end: a 2 by 2
      // square sums to 8 and yields 4. Slopes count by their footprint.
      for (int k = 2; k < poly.vertCount; ++k) {
        const float* b = &t->verts[poly.verts[k - 1] * 3];
        const float* c = &t->verts[poly.verts[k] * 3];
        total += std::abs(dtTriArea2D(a, b, c));
      }
    }
  }
  return total * 0.5f;
}

bool NavMeshData::nearest(const Vec3& point, const Vec3& halfExtents, Vec3& out, uint64_t* poly) const {
  dtPolyRef ref = 0;
  float found[3];
  // Detour reports success even when the box holds no polygon, leaving ref at 0, so both are
  // tested. On failure out is untouched.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &ref, found)) || !ref)
    return false;
  out = Vec3(found[0], found[1], found[2]);
  if (poly) *poly = ref;
  return true;
}

bool NavMeshData::samplePosition(const Vec3& point, float maxDistance, Vec3& out) const {
  if (!(maxDistance > 0.0f)) return false;
  Vec3 found;
  if (!nearest(point, Vec3(maxDistance), found)) return false;
  // The search box reaches further at its corners than the ball. With maxDistance 1, a point
  // offset by (0.9, 0.9, 0) is in the box but about 1.27 away.
  if (glm::length(found - point) > maxDistance) return false;
  out = found;
  return true;
}

bool NavMeshData::heightAt(const Vec3& point, const Vec3& halfExtents, float& y) const {
  dtPolyRef ref = 0;
  float found[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &ref, found)) || !ref)
    return false;
  float h = found[1];
  // The detail mesh gives the finer height; if it has none for this spot, the height of the
  // snapped point stands.
  if (dtStatusSucceed(query_->getPolyHeight(ref, found, &h))) y = h;
  else y = found[1];
  return true;
}

NavPathStatus NavMeshData::findPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents,
                                    std::vector<Vec3>& corners) const {
  corners.clear();
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(query_->findNearestPoly(&from.x, &halfExtents.x, filter_.get(), &startRef, start)) || !startRef)
    return NavPathStatus::Invalid;
  if (dtStatusFailed(query_->findNearestPoly(&to.x, &halfExtents.x, filter_.get(), &endRef, end)) || !endRef)
    return NavPathStatus::Invalid;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus found = query_->findPath(startRef, endRef, start, end, filter_.get(), polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return NavPathStatus::Invalid;
  // Comparing the last polygon also catches a route cut off at kMaxPathPolys, not just a target
  // that cannot be reached.
  const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  float goal[3] = {end[0], end[1], end[2]};
  if (polys[polyCount - 1] != endRef) {
    // Heads for the nearest point of the last polygon it can reach.
    query_->closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);
  }
  float points[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int count = 0;
  // Adds a corner at every polygon edge crossed, not just at turns. NavAgent walks straight
  // between corners, so without these it would cut through rises and float over dips.
  if (dtStatusFailed(query_->findStraightPath(start, goal, polys, polyCount, points, flags, refs, &count, kMaxCorners,
                                              DT_STRAIGHTPATH_ALL_CROSSINGS)))
    return NavPathStatus::Invalid;
  for (int i = 0; i < count; ++i) {
    float* p = &points[3 * i];
    // Edge crossings carry the coarse polygon height; the detail mesh knows better.
    float h = p[1];
    // The end point comes with a reference of 0 and keeps the height it has.
    if (refs[i] && dtStatusSucceed(query_->getPolyHeight(refs[i], p, &h))) p[1] = h;
    corners.emplace_back(p[0], p[1], p[2]);
  }
  return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMeshData::randomPoint(Random& random, Vec3& out) const {
  Drawing d(random);
  dtPolyRef ref = 0;
  float p[3];
  // Detour weighs polygons by area, which matches how NavMesh::randomPoint weighs whole surfaces.
  if (dtStatusFailed(query_->findRandomPoint(filter_.get(), drawUniform, &ref, p)) || !ref) return false;
  out = Vec3(p[0], p[1], p[2]);
  return true;
}

bool NavMeshData::randomPointAround(const Vec3& center, float radius, Random& random, Vec3& out) const {
  dtPolyRef startRef = 0;
  float start[3];
  const Vec3 extents(radius, radius, radius);
  if (dtStatusFailed(query_->findNearestPoly(&center.x, &extents.x, filter_.get(), &startRef, start)) || !startRef)
    return false;
  Drawing d(random);
  dtPolyRef ref = 0;
  float p[3];
  // The circle limits which polygons are visited, not the point itself, so the result can lie
  // somewhat outside the radius on a large polygon.
  if (dtStatusFailed(query_->findRandomPointAroundCircle(startRef, start, radius, filter_.get(), drawUniform, &ref, p)) ||
      !ref)
    return false;
  out = Vec3(p[0], p[1], p[2]);
  return true;
}

}  // namespace platform
