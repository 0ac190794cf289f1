// The spinner of a loading screen: turns its own object about its own z axis
// by a fixed step every frame (not scaled by frame time, so it turns even
// while the game is frozen). Depends on the engine core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class SceneObject;
}

namespace game {

class RotateLoading : public platform::Component {
  SNIPER_COMPONENT(RotateLoading)
 public:
  static constexpr float kStepDegrees = -10.0f;
  void update() override;

  // Turns an object about its own z axis; for the menus' own spinners.
  static void spin(platform::SceneObject* object, float degrees);
};

}  // namespace game
