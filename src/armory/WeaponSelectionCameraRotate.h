// The armory camera's pivot: while inspect mode is on it creeps round and
// turns under the "rot" touch pad, every physics step.
// Depends on the engine core and the input pads only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class WeaponSelectionCameraRotate : public platform::Component {
  SNIPER_COMPONENT(WeaponSelectionCameraRotate)
 public:
  // The armory camera is in inspect mode.
  static bool inspectBool;

  static constexpr float kCreepDegrees = 0.1f;

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
