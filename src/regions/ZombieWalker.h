// A zombie: it shuffles along its path toward its destination, hurries
// once a shot rings out, and on arrival claws at whoever is there: the
// player, whose health each blow takes (the mission controller's health
// and failure then do the rest). It is a character (the rifle kills it as
// any target) whose walking this component drives instead of the
// character's own states. Depends on the engine core, the characters, the
// path mover, the mission controller and the failure screen's witness
// interface; never on the renderer or the app.
#pragma once

#include "mission/FailureWitness.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class CharacterGenericHandler;

class ZombieWalker : public FailureWitness {
  SNIPER_COMPONENT(ZombieWalker)
 public:
  CharacterGenericHandler* zombie = nullptr;
  float walkSpeed = 0.8f;
  float hurrySpeed = 1.4f;
  // How near its destination it strikes, what a blow takes and how often.
  float reach = 1.5f;
  float damage = 25.0f;
  float interval = 1.5f;

  void update() override;
  bool arrived() const { return arrived_; }
  bool strikesThePlayer() const override;
  bool reachedItsPeople() const override;

 private:
  void walk();
  void strike();
  bool arrived_ = false;
  float sinceBlow_ = 0.0f;
};

}  // namespace game
