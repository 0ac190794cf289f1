// Builds a navigation mesh from triangles with Recast, for agents of one size:
// voxelises the geometry, keeps the spans an agent can stand on and pass
// under, shrinks them by the agent's radius and turns them into polygons
// Detour can search. Depends on Recast and Detour only.
#pragma once

#include <memory>
#include <string>

#include "platform/nav/NavMeshData.h"

namespace platform {

class NavGeometry;

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;  // the highest step an agent walks up
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.25f;      // horizontal voxel size; smaller is finer and slower
  float cellHeight = 0.1f;
};

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(NavBuildSettings settings) : settings_(settings) {}
  // The mesh, or null with the reason in error().
  std::unique_ptr<NavMeshData> build(const NavGeometry& geometry);
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<NavMeshData> fail(std::string why);

  NavBuildSettings settings_;
  std::string error_;
};

}  // namespace platform
