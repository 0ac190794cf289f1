/*
 * Orders the drive once in start, then measures the straight-line distance to the stop on every
 * update and, once near, hands over to a timed routine that halts the car and later activates the
 * passenger.
 */
#include "characters/BossCarScript.h"

#include "platform/nav/NavAgent.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace game {

SNIPER_DEFINE_TYPE(BossCarScript, "BossCarScript", [](auto& t) {
  t.field("thisAgent", &BossCarScript::thisAgent);
  t.field("stop1", &BossCarScript::stop1);
  t.field("distance", &BossCarScript::distance);
  t.field("target", &BossCarScript::target);
})

void BossCarScript::start() {
  // A NavAgent on the object itself replaces the assigned one, which otherwise stays in use.
  if (auto* agent = object().getComponent<platform::NavAgent>()) thisAgent = agent;
  if (!thisAgent || !stop1) return;
  thisAgent->setDestination(stop1->transform().position());
  thisAgent->speed = kDriveSpeed;
}

void BossCarScript::update() {
  if (!stop1) return;
  distance = glm::length(object().transform().position() - stop1->transform().position());
  // Started again every frame at the stop; the repeats only re-do the same.
  if (distance <= kStopDistance) startRoutine(DropingClient());
}

platform::Routine BossCarScript::DropingClient() {
  // The halt comes before the wait, so the car stands through the delay.
  if (thisAgent) thisAgent->speed = 0.0f;
  co_await platform::Wait(kDropDelay);
  if (target) target->setActive(true);
}

}  // namespace game
