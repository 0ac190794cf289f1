// Where a level's people stand and walk, checked against the level's pieces:
// a drawn-only piece (the rifle's perch) nobody may walk through, and solid
// colliders nobody may start inside. Shared by the chapter's and the regions'
// content tests; reads the scene only.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace contenttest {

struct Spot {
  std::string who;
  platform::Vec3 at;  // feet
};

class LevelLayout {
 public:
  // Each person's feet under `root` (targets and civilians).
  static std::vector<Spot> people(const platform::Scene& scene, const std::string& root);
  // The people and every way-point loop under `root`, sampled every half metre.
  static std::vector<Spot> peopleAndWays(const platform::Scene& scene, const std::string& root);
  // "who passes through part at (x, z)" for each shape under `piece` that a
  // body standing at one of the spots (ankle, hip, head) would cross.
  static std::vector<std::string> shapesCrossed(const platform::Scene& scene, const std::string& piece,
                                                const std::vector<Spot>& spots);
  // The same for solid box colliders under `root` that are no person's own.
  static std::vector<std::string> collidersEntered(const platform::Scene& scene, const std::string& root,
                                                   const std::vector<Spot>& spots);
};

}  // namespace contenttest
