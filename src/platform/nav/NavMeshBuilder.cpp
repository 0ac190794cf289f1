/*
 * Turns triangles into a single-tile Detour mesh. Settings become voxel counts, the geometry is
 * rasterised and filtered, and the walkable rest is eroded, split into regions, traced into
 * contours, made into polygons and packed. Each stage reads what the one before it produced, so
 * their order is fixed. A stage that fails returns through fail, which stores the reason and gives
 * null, while the small owner structs free the intermediate data on every way out.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace platform {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr long long kMaxCells = 40'000'000;  // beyond this the build would take seconds and gigabytes

// Owners for Recast's allocations.
struct Heightfield {
  rcHeightfield* p = rcAllocHeightfield();
  ~Heightfield() { rcFreeHeightField(p); }
};
struct Compact {
  rcCompactHeightfield* p = rcAllocCompactHeightfield();
  ~Compact() { rcFreeCompactHeightfield(p); }
};
struct Contours {
  rcContourSet* p = rcAllocContourSet();
  ~Contours() { rcFreeContourSet(p); }
};
struct PolyMesh {
  rcPolyMesh* p = rcAllocPolyMesh();
  ~PolyMesh() { rcFreePolyMesh(p); }
};
struct Detail {
  rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
  ~Detail() { rcFreePolyMeshDetail(p); }
};

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::fail(std::string why) {
  error_ = std::move(why);
  return nullptr;
}

std::unique_ptr<NavMeshData> NavMeshBuilder::build(const NavGeometry& geometry) {
  error_.clear();
  if (geometry.empty()) return fail("no walkable geometry");
  const NavBuildSettings& s = settings_;
  // The negated comparisons also turn away values that are not numbers. A radius of zero is
  // allowed and means no erosion.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f)
    return fail("cell sizes and agent height must be positive");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
  // Height and radius round up and climb rounds down, so voxel rounding never favours the agent.
  // The defaults give 20 voxels of headroom, 4 of climb and 2 of radius. Three is the least height
  // Recast accepts.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  // In cells: 12 world units at a cell size of 0.25 are 48.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes count cells, so they shrink with the cell size. At 0.25 the minimum of 64 cells
  // is 4 square units and the merge size of 400 is 25.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour's polygons have room for no more vertices than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  Vec3 lo, hi;
  geometry.bounds(lo, hi);
  hi.y += s.agentHeight;  // room to stand on the highest surface
  rcVcopy(cfg.bmin, &lo.x);
  rcVcopy(cfg.bmax, &hi.x);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied in 64 bits because 50,000 by 50,000 cells would already overflow an int. The check
  // comes before the height field is allocated.
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells)
    return fail("the walkable area is too large for its cell size (" + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells)");

  rcContext ctx(false);
  Heightfield solid;
  if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field");

  // Walkable triangles count where they are flat enough; blockers never do.
  const int triangles = geometry.triangleCount();
  std::vector<unsigned char> areas(static_cast<size_t>(triangles), RC_NULL_AREA);
  // Marks only triangles whose normal points up within the slope limit; the rest keep
  // RC_NULL_AREA. This relies on the winding set by NavGeometry, which leaves the undersides of
  // boxes unmarked.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(), geometry.vertexCount(),
                          geometry.triangles().data(), triangles, areas.data());
  // Blockers lose their walkable mark but are still rasterised below, so they fill space and cut
  // holes in the ground around them.
  for (int t = 0; t < triangles; ++t)
    if (!geometry.walkable()[static_cast<size_t>(t)]) areas[static_cast<size_t>(t)] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, geometry.vertices().data(), geometry.vertexCount(), geometry.triangles().data(),
                            areas.data(), triangles, *solid.p, cfg.walkableClimb))
    return fail("could not rasterise the geometry");

  // This filter makes low obstacles walkable again when they are within climbing height of
  // walkable ground. It has to run before the ledge filter, whose removals it could otherwise
  // undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

  Compact chf;
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p))
    return fail("could not compact the height field");
  // Detour moves a point, not a body. Pulling the border in by the radius, 2 cells or 0.5 units by
  // default, keeps the agent's sides clear of walls when its centre is on the edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return fail("could not shrink by the agent radius");
  // rcBuildRegions grows its regions from this distance field, so it must exist first.
  if (!rcBuildDistanceField(&ctx, *chf.p)) return fail("could not build the distance field");
  if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("could not build regions");

  Contours cset;
  if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p))
    return fail("could not trace contours");
  PolyMesh pmesh;
  if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return fail("could not build polygons");
  // The stages before can all succeed and still leave nothing, for example when erosion consumes a
  // narrow strip.
  if (pmesh.p->npolys == 0) return fail("no surface is large enough for the agent");
  Detail dmesh;
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return fail("could not build the detail mesh");
  // Detour refers to vertices by 16-bit index. Testing here gives a clearer reason than the
  // general packing failure below.
  if (pmesh.p->nverts >= 0xffff) return fail("too many vertices for one navigation mesh");

  // A query filter passes a polygon only if it shares an include flag, so polygons left at 0 are
  // never walked on.
  for (int i = 0; i < pmesh.p->npolys; ++i)
    pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // The parameters only borrow these arrays. dtCreateNavMeshData copies them into one block, so
  // the Recast meshes may be freed when build returns.
  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  // These three are in world units, unlike the voxel counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("could not pack the navigation mesh");
  dtNavMesh* mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes over the block once init succeeds. After a failure it
  // still belongs to this function, so both are freed here.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    return fail("could not load the navigation mesh");
  }
  // The new object takes ownership of mesh and frees it in its destructor.
  return std::make_unique<NavMeshData>(mesh);
}

}  // namespace platform
