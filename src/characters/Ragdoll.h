// On a ragdoll template: shows the blood pool 1.5 s after the body falls,
// a little below the body point, inside the ragdoll.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Ragdoll : public platform::Component {
  SNIPER_COMPONENT(Ragdoll)
 public:
  platform::SceneObject* blood = nullptr;
  platform::SceneObject* bloodPoint = nullptr;

  void start() override;

 private:
  platform::Routine ShowBlood();
};

}  // namespace game
