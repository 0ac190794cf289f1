/*
 * Holds a path mover still until the wait runs out or the alarm is raised, then starts it once.
 */
#include "regions/Departure.h"

#include "characters/BezierMover.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "profile/MissionState.h"

namespace game {

SNIPER_DEFINE_TYPE(Departure, "Departure", [](auto& t) {
  t.field("mover", &Departure::mover);
  t.field("wait", &Departure::wait);
  t.field("speed", &Departure::speed);
  t.field("leaveOnAlarm", &Departure::leaveOnAlarm);
})

void Departure::start() {
  if (!mover) mover = object().getComponent<BezierMover>();
  // Keeps the vehicle standing until update releases it.
  if (mover) mover->setEnabled(false);
}

void Departure::update() {
  if (underway_ || !mover) return;
  waited_ += engine().time().deltaTime;
  if (waited_ < wait && !(leaveOnAlarm && MissionState::chaosNow)) return;
  // Never cleared here, so later frames return early and leave the mover's speed alone.
  underway_ = true;
  mover->speed = speed;
  mover->setEnabled(true);
}

}  // namespace game
