// The notice about a newer edition of the game: shown while this build's
// version is below the newest one, until the player dismisses it with
// continue ("versioncheck" = 1, for good). Update opens the newer edition's
// store page and leaves the notice up. Depends on the engine core, the
// profile store and the OS and configuration services.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class VersionCheck : public platform::Component {
  SNIPER_COMPONENT(VersionCheck)
 public:
  int currentVersion = 0;
  int newVersion = 0;
  platform::SceneObject* versionPanel = nullptr;

  void update() override;
  void ContimueButton();
  void UpdateButton();
};

}  // namespace game
