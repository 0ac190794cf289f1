// How the region level board looks for the chosen region, beside the
// board's own rules (LevelsHandler): as many level markers as the region has
// levels, in a centred row, the shown level's marker marked, and for a
// region without levels a "not open yet" panel in place of the briefing and
// the start; outside the train yard each marker's lock by that region's own
// unlock keys. Changes only what is shown; reads "selectedregion", the
// unlock keys and LevelsHandler::levelNumber, writes nothing.
// Depends on the engine core, the UI widgets, the profile store, the region
// level tables and the region board.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class RegionBoardLook : public platform::Component {
  SNIPER_COMPONENT(RegionBoardLook)
 public:
  // Marker n - 1 is level n's; `shownLooks` n - 1 is the mark on it.
  std::vector<platform::SceneObject*> markers;
  std::vector<platform::SceneObject*> shownLooks;
  float spacing = 80;  // canvas units between marker centres
  platform::SceneObject* closedPanel = nullptr;
  // What a region without levels hides (the briefing, the rewards, start).
  std::vector<platform::SceneObject*> openOnly;

  void update() override;
  // The number of markers shown for a region (its level count).
  static int markersFor(int region);

 private:
  void markOwnLock(platform::SceneObject& marker, int region, int n);
};

}  // namespace game
