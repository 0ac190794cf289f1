// The armory camera. Only its class-level field for now; the camera itself is
// written separately and fills this class in.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class WeaponSelectionCameraRotate : public platform::Component {
  SNIPER_COMPONENT(WeaponSelectionCameraRotate)
 public:
  // The armory camera is in inspect mode.
  static bool inspectBool;
};

}  // namespace game
