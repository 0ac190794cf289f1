// On a ragdoll's pelvis: when it falls where the line of fire last struck, its body
// is thrown a little along the shot, so the kill shows as a jolt and a fall
// away from the rifle rather than a slump. Presentation only.
// Depends on the engine core, rigid bodies and the aiming ray as MissionState
// publishes it.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class RagdollJolt : public platform::Component {
  SNIPER_COMPONENT(RagdollJolt)
 public:
  float speed = 2.6f;       // metres per second along the shot
  float reach = 1.0f;       // the hit must lie this near where the ragdoll stands

  void start() override;
};

}  // namespace game
