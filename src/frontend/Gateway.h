// Scene 1, the hand-over scene. Two routes arrive here: a mission start
// (MainMenu::leveltoload 2), which must go on through the loading scene to
// the mission scene, and the main menu's armory button (leveltoload 1),
// which opens the rifle catalogue kept in this scene. So: with leveltoload 1
// the catalogue is switched on and nothing is loaded (loading scene 1 again
// would loop); any other value opens the loading scene, which loads it.
// Depends on the engine core and the main menu's shared fields only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Gateway : public platform::Component {
  SNIPER_COMPONENT(Gateway)
 public:
  static constexpr int kCatalogueRequest = 1;
  static constexpr const char* kLoadingScene = "loading";

  // The rifle catalogue of this scene; off until the armory route needs it.
  platform::SceneObject* catalogue = nullptr;
  // Shown while the loading scene is on its way.
  platform::SceneObject* handOverPanel = nullptr;

  void start() override;
};

}  // namespace game
