// The train yard's hand-over ("Station", scene 5), where a train-yard start
// arrives: it shows the briefing of the level about to be played (the region
// board of this scene does that on its first frame) and goes on through the
// loading scene to the level scene, or back to the barracks. Depends on the
// engine core and the scene names only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class StationGateway : public platform::Component {
  SNIPER_COMPONENT(StationGateway)
 public:

  platform::SceneObject* loadingPanel = nullptr;

  // Loading loads what the start stored in leveltoload: the level scene.
  void Continue();
  void BackToBarracks();
};

}  // namespace game
