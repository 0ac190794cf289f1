// Says on the failure screen why the mission was lost, as a player would
// put it: killed under fire (the controller's health ran out), a civilian
// shot, the crate's bomb gone off, or else a target that got away. It reads
// what the rules left behind as the screen opens; it decides nothing.
// Depends on the engine core, the 2D text widget, General and Mission4.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Text;
}

namespace game {

class General;

class FailureReason : public platform::Component {
  SNIPER_COMPONENT(FailureReason)
 public:
  enum Reason { kEscaped = 0, kCivilian = 1, kBomb = 2, kKilled = 3 };
  // What a shot civilian leaves (the civilians' ragdoll template).
  static constexpr const char* kCivilianRagdoll = "CivilianRagdoll";

  General* general = nullptr;
  platform::Text* reasonText = nullptr;
  // Icons beside the text, element n shown for reason n (may be empty).
  std::vector<platform::SceneObject*> icons;

  static const char* textFor(Reason reason);
  Reason reason() const;

  void onEnable() override;
};

}  // namespace game
