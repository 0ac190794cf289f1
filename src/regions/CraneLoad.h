// A crane's load hanging over people: the point where its wires meet is a
// thing the rifle can hit like a target; once it is hit the load drops,
// and whoever stands under it when it lands dies.
// Depends on the engine core and the characters; never on the renderer.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Template;
}

namespace game {

class CharacterGenericHandler;

class CraneLoad : public platform::Component {
  SNIPER_COMPONENT(CraneLoad)
 public:
  static constexpr float kGravity = 9.81f;

  CharacterGenericHandler* wires = nullptr;
  platform::SceneObject* load = nullptr;
  // The height the load lands at, and how far round its landing point it kills.
  float ground = 0.0f;
  float reach = 3.0f;
  const platform::Template* dust = nullptr;

  void update() override;
  bool landed() const { return landed_; }

 private:
  void fall();
  void land();
  float speed_ = 0.0f;
  bool landed_ = false;
};

}  // namespace game
