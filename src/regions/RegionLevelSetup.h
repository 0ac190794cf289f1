// One region level's set-up in its region's level scene: the chapter
// mission whose arrival, blast and return-fire rules it borrows, where the
// rifle stands, and its win rule: every one of its targets dead (and no
// scripted crate blast). As it comes to life it puts the rifle on its
// vantage; on its first frame it counts what can still die, so the bullet
// camera follows the last kill as in the chapter.
// Depends on the engine core, the characters and the mission's shared
// flags; never on the renderer or the app.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class CharacterGenericHandler;

class RegionLevelSetup : public platform::Component {
  SNIPER_COMPONENT(RegionLevelSetup)
 public:
  // A chapter mission number, or 0 for no arrival rule and no return fire.
  int rules = 0;
  // What must die to win.
  std::vector<CharacterGenericHandler*> targets;
  // What a player sets out to shoot when it is not the targets themselves
  // (the barrel whose blast takes them, the point the crane's wires meet).
  std::vector<CharacterGenericHandler*> aimAt;
  // Where the rifle stands and looks from at the start; none keeps the rig's own.
  platform::SceneObject* vantage = nullptr;

  void awake() override;
  void update() override;

  // The level's rule as it stands now.
  bool won() const;
  // Hits still to land on the targets and on what is to be shot first.
  int hitsLeft() const;

 private:
  void placeRifle();
  bool counted_ = false;
};

}  // namespace game
