/*
 * Detaches the blood pool at the start, then places and shows it three seconds later.
 */
#include "characters/RagdollHandler.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(RagdollHandler, "RagdollHandler", [](auto& t) {
  t.field("blood", &RagdollHandler::blood);
  t.field("bloodPoint", &RagdollHandler::bloodPoint);
})

void RagdollHandler::start() {
  if (blood) {
    // Detached first, so the pool does not move with the body and the 90 degrees are no longer
    // relative to a parent.
    blood->setParent(nullptr);
    blood->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  }
  startRoutine(ShowBlood());
}

platform::Routine RagdollHandler::ShowBlood() {
  co_await platform::Wait(3.0f);
  if (!blood || !bloodPoint) co_return;
  blood->transform().setPosition(bloodPoint->transform().position());
  blood->setActive(true);
}

}  // namespace game
