/*
 * Starts one timed routine that reveals the blood pool and places it once.
 */
#include "characters/Ragdoll.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(Ragdoll, "Ragdoll", [](auto& t) {
  t.field("blood", &Ragdoll::blood);
  t.field("bloodPoint", &Ragdoll::bloodPoint);
})

void Ragdoll::start() { startRoutine(ShowBlood()); }

platform::Routine Ragdoll::ShowBlood() {
  co_await platform::Wait(1.5f);
  if (!blood || !bloodPoint) co_return;
  blood->setActive(true);
  const platform::Vec3 point = bloodPoint->transform().position();
  // Height and x come from the body point, z from the ragdoll itself.
  blood->transform().setPosition({point.x, point.y - 0.2f, transform().position().z});
}

}  // namespace game
