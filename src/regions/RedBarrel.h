// A red barrel: a thing the rifle can hit like a target (it is a character
// without a figure); when it goes, it blows up everything that stands within
// its reach (characters, civilians, other barrels, which go off in turn)
// and takes the objects it carries or stands for with it (a wagon, a
// deck). Depends on the engine core and the characters; never on the
// renderer or the app.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Template;
}

namespace game {

class CharacterGenericHandler;

class RedBarrel : public platform::Component {
  SNIPER_COMPONENT(RedBarrel)
 public:
  static constexpr float kReach = 4.0f;

  CharacterGenericHandler* barrel = nullptr;
  float reach = kReach;
  const platform::Template* explosion = nullptr;
  // Switched off by the blast.
  std::vector<platform::SceneObject*> wrecks;

  void update() override;
  bool blown() const { return blown_; }

 private:
  void blowUp();
  bool blown_ = false;
};

}  // namespace game
