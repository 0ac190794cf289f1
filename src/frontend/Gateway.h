// The hand-over scene ("Gateway", scene 1). Two routes arrive here: a
// mission start (MainMenu::leveltoload naming the mission scene), which must
// go on through the loading scene, and the main menu's armory button
// (leveltoload naming this scene), which opens the rifle catalogue kept
// here. So: when leveltoload names this scene the catalogue is switched on
// and nothing is loaded (loading it again would loop); any other value opens
// the loading scene, which loads it. Depends on the engine core, the scene
// names and the main menu's shared fields only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Gateway : public platform::Component {
  SNIPER_COMPONENT(Gateway)
 public:

  // The rifle catalogue of this scene; off until the armory route needs it.
  platform::SceneObject* catalogue = nullptr;
  // Shown while the loading scene is on its way.
  platform::SceneObject* handOverPanel = nullptr;

  void start() override;
};

}  // namespace game
