// The bullet of the bullet camera. For now it carries only its class-level
// signals: whether the bullet has hit, and what the impact camera looks at.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace game {

class Action_Bullet : public platform::Component {
  SNIPER_COMPONENT(Action_Bullet)
 public:
  // The bullet has hit; cleared by every mission start.
  static bool trueHit;
  // The object the impact camera looks at.
  static platform::SceneObject* hitObject;
};

}  // namespace game
