// Where a level's people stand and walk, checked against the level's pieces:
// a drawn-only piece (the rifle's perch) nobody may walk through, solid
// colliders nobody may start inside, and no walk that takes a body into one.
// Shared by the chapter's and the regions' content tests; reads the scene only.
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

  // Half a shoulder width: how close a walker's middle comes to a wall.
  static constexpr float kBodyRadius = 0.25f;
  // Every walk under `root` as it is walked, sampled about every quarter
  // metre: the smooth closed loop a mover follows through its way-points,
  // from the first, up to its nearest approach to the walker's destination
  // if it has one and comes within a leaving distance of it (it stops or
  // leaves there; a bomber walks on to the escape tagged "wtf"); and the
  // straight legs of a way-point list no mover follows.
  static std::vector<Spot> walks(const platform::Scene& scene, const std::string& root);
  // "who passes through part at (x, z)" once per walk and solid box collider
  // under `root` (active, no trigger, no person's own) that a body of
  // kBodyRadius at one of the spots would touch between ankle and head.
  static std::vector<std::string> collidersBrushed(const platform::Scene& scene, const std::string& root,
                                                   const std::vector<Spot>& spots);
};

}  // namespace contenttest
