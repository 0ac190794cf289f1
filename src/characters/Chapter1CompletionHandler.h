// The win rule of a scene of six one-target levels: the first dead target,
// in whichever level, wins. Looks at no mission number and leaves the
// enemies' damage alone. Depends on the characters and the class-level
// mission flags only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class CharacterGenericHandler;

class Chapter1CompletionHandler : public platform::Component {
  SNIPER_COMPONENT(Chapter1CompletionHandler)
 public:
  CharacterGenericHandler* level1Target = nullptr;
  CharacterGenericHandler* level2Target = nullptr;
  CharacterGenericHandler* level3Target = nullptr;
  CharacterGenericHandler* level4Target = nullptr;
  CharacterGenericHandler* level5Target = nullptr;
  CharacterGenericHandler* level6Target = nullptr;

  void update() override;

 private:
  bool anyTargetDead() const;
};

}  // namespace game
