// The barracks' region map: picks the region the region level board serves
// (the profile's "selectedregion"), swaps the map for the board, and leads
// back to the map, into the 3D armory kept in the same scene, or to the
// main menu. Coming back from a region level it opens straight on the board
// of the region last chosen.
// Depends on the engine core, the profile store, the region level board and
// the shared `nextBool` (SessionState).
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class LevelsHandler;

class RegionMap : public platform::Component {
  SNIPER_COMPONENT(RegionMap)
 public:

  platform::SceneObject* mapPanel = nullptr;
  platform::SceneObject* boardPanel = nullptr;
  LevelsHandler* board = nullptr;
  // The 3D armory, off until opened, and what it replaces on screen.
  platform::SceneObject* armory = nullptr;
  platform::SceneObject* barracksCanvas = nullptr;

  void start() override;

  void TrainYard() { chooseRegion(1); }
  void Ship() { chooseRegion(2); }
  void DestroyedCity() { chooseRegion(3); }
  void AbandonedCity() { chooseRegion(4); }
  // The board reads the region when it starts, so a new choice reloads the screen.
  void BackToMap();
  void OpenArmory();
  void BackToMenu();

 private:
  void chooseRegion(int region);
};

}  // namespace game
