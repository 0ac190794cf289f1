// A car that drives to its stop over the navigation surface and, 2 s after
// it first comes within 3 of it, lets its passenger out (activates it).
// Depends on the engine core and navigation only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class NavAgent;
}

namespace game {

class BossCarScript : public platform::Component {
  SNIPER_COMPONENT(BossCarScript)
 public:
  static constexpr float kDriveSpeed = 10.0f;
  static constexpr float kStopDistance = 3.0f;
  static constexpr float kDropDelay = 2.0f;

  platform::NavAgent* thisAgent = nullptr;
  platform::SceneObject* stop1 = nullptr;
  // The passenger, inactive until let out.
  platform::SceneObject* target = nullptr;

  void start() override;
  void update() override;

  float currentDistance() const { return distance; }

  platform::Routine DropingClient();

 private:
  float distance = 0.0f;
};

}  // namespace game
