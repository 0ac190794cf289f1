// Says on the failure screen why the mission was lost, as a player would
// put it: killed under fire (the controller's health ran out), or clawed to
// death by zombies at the rifle, a civilian shot, the crate's bomb gone off,
// a zombie that reached the people it walked at, or else a target that got
// away. It reads what the rules left behind as the screen opens; it decides
// nothing. Depends on the engine core, the 2D text widget, General,
// Mission4 and the FailureWitness components (the region levels' zombies).
#pragma once

#include <vector>

#include "mission/FailureWitness.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Text;
}

namespace game {

class General;

class FailureReason : public platform::Component {
  SNIPER_COMPONENT(FailureReason)
 public:
  enum Reason { kEscaped = 0, kCivilian = 1, kBomb = 2, kKilled = 3, kZombies = 4, kZombieArrived = 5 };
  static constexpr Reason kAllReasons[] = {kEscaped, kCivilian, kBomb, kKilled, kZombies, kZombieArrived};
  // A zombie this near its destination has got there (the widest arrival
  // rule a level borrows).
  static constexpr float kArrivedWithin = FailureWitness::kArrivedWithin;
  // What a shot civilian leaves (the civilians' ragdoll template).
  static constexpr const char* kCivilianRagdoll = "CivilianRagdoll";

  General* general = nullptr;
  platform::Text* reasonText = nullptr;
  // Icons beside the text, element n shown for reason n (may be empty); a
  // reason past the list shows the icon of the reason it is a kind of.
  std::vector<platform::SceneObject*> icons;

  static const char* textFor(Reason reason);
  static Reason iconFor(Reason reason);
  Reason reason() const;

  void onEnable() override;

 private:
  bool zombieStrikes() const;
  bool zombieArrived() const;
};

}  // namespace game
