// A navigation surface: builds a navigation mesh for agents of one size from
// the NavWalkable objects of the whole scene (or, with childrenOnly, of its
// own subtree), active or not, so the result never depends on what was
// switched on first. It builds at start, or at the first query that needs it
// if that comes earlier; Build() builds again after the ground changed.
// Queries go through NavMesh; agents use the surfaces that are enabled.
// Depends on Recast/Detour (through NavMeshBuilder) and the scene core; knows no game class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/NavMeshData.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class NavSurface : public Component {
  SNIPER_COMPONENT(NavSurface)
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  bool childrenOnly = false;

  ~NavSurface() override;

  void Build();
  // The built mesh (building it now if it has not been), or null when the
  // build failed; error() says why.
  const NavMeshData* mesh();
  const std::string& error() const { return error_; }

  void onEnable() override;
  void onDisable() override;
  void start() override;

  // Enabled surfaces of every live scene, in the order they were enabled.
  static const std::vector<NavSurface*>& enabled();

 private:
  std::unique_ptr<NavMeshData> mesh_;
  bool built_ = false;
  std::string error_;
};

}  // namespace platform
