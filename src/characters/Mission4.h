// The scripted twist of the crate and bomb missions. It watches one target
// and, 5 s after that target has come to a stop, either sends it running for
// its escape point (missions 4 and 11) or blows up a crate, failing the
// mission and killing the target unless it is dead by then (any other
// mission). It owns the class-level signals of both outcomes.
// Depends on the engine core and the characters; never on the renderer.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Template;
}

namespace game {

class CharacterGenericHandler;

class Mission4 : public platform::Component {
  SNIPER_COMPONENT(Mission4)
 public:
  static constexpr float kStopDelay = 5.0f;

  const platform::Template* explosion = nullptr;
  CharacterGenericHandler* character = nullptr;
  platform::SceneObject* crate = nullptr;
  // The scripted blast has gone off.
  static bool explode;
  // The escaping target has started to run.
  static bool chutiyap;

  void start() override;
  void update() override;

  // Timed routines.
  platform::Routine ChutiyapRoutine();
  platform::Routine Explode();

 private:
  bool characterStopped() const;
  void blowUp();
  int currentMission() const;

  bool once = false;
};

}  // namespace game
