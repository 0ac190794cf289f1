/*
 * Polls six optional targets every frame and sets the shared completion flag as soon as one of
 * them is dead. It never clears the flag, so resetting it is left to whoever starts a mission.
 */
#include "characters/Chapter1CompletionHandler.h"

#include "characters/CharacterGenericHandler.h"
#include "platform/reflect/TypeBuilder.h"
#include "profile/MissionState.h"

namespace game {

SNIPER_DEFINE_TYPE(Chapter1CompletionHandler, "Chapter1CompletionHandler", [](auto& t) {
  t.field("level1Target", &Chapter1CompletionHandler::level1Target);
  t.field("level2Target", &Chapter1CompletionHandler::level2Target);
  t.field("level3Target", &Chapter1CompletionHandler::level3Target);
  t.field("level4Target", &Chapter1CompletionHandler::level4Target);
  t.field("level5Target", &Chapter1CompletionHandler::level5Target);
  t.field("level6Target", &Chapter1CompletionHandler::level6Target);
})

bool Chapter1CompletionHandler::anyTargetDead() const {
  // Unset targets are skipped, so a scene may fill in only some of the six.
  for (const CharacterGenericHandler* t :
       {level1Target, level2Target, level3Target, level4Target, level5Target, level6Target})
    if (t && t->dead) return true;
  return false;
}

void Chapter1CompletionHandler::update() {
  // Set again each frame while a target stays dead.
  if (anyTargetDead()) MissionState::complete = true;
}

}  // namespace game
