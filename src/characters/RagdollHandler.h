// On a ragdoll template: lays the blood pool flat, detached from the body,
// and shows it exactly at the body point 3 s after the fall.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class RagdollHandler : public platform::Component {
  SNIPER_COMPONENT(RagdollHandler)
 public:
  platform::SceneObject* blood = nullptr;
  platform::SceneObject* bloodPoint = nullptr;

  void start() override;

 private:
  platform::Routine ShowBlood();
};

}  // namespace game
