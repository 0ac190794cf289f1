/*
 * Walks a character toward its destination frame by frame, then halts it and takes health from the
 * mission controller at intervals. Arrival is latched: update calls walk until then and strike
 * afterwards. The two queries only read this state.
 */
#include "regions/ZombieWalker.h"

#include "characters/BezierMover.h"
#include "characters/CharacterGenericHandler.h"
#include "mission/General.h"
#include "platform/Engine.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "profile/MissionState.h"

namespace game {

SNIPER_DEFINE_TYPE(ZombieWalker, "ZombieWalker", [](auto& t) {
  t.field("zombie", &ZombieWalker::zombie);
  t.field("walkSpeed", &ZombieWalker::walkSpeed);
  t.field("hurrySpeed", &ZombieWalker::hurrySpeed);
  t.field("reach", &ZombieWalker::reach);
  t.field("damage", &ZombieWalker::damage);
  t.field("interval", &ZombieWalker::interval);
})

void ZombieWalker::update() {
  if (!zombie || zombie->dead || !zombie->object().activeInHierarchy()) return;
  // A distance of exactly 0 does not count as arrival. Once set, arrived_ stays set, so the zombie
  // does not walk again even if the distance grows.
  if (!arrived_ && zombie->destination && zombie->currentDistance() > 0.0f && zombie->currentDistance() <= reach)
    arrived_ = true;
  if (arrived_) strike();
  else walk();
}

void ZombieWalker::walk() {
  BezierMover* mover = zombie->thisMover;
  if (!mover) return;
  mover->setEnabled(true);
  // The alarm is read every frame, so the pace and the animation change in mid-walk.
  mover->speed = MissionState::chaosNow ? hurrySpeed : walkSpeed;
  if (zombie->thisAnimation) zombie->thisAnimation->crossFade(MissionState::chaosNow ? "run" : "walk", 0.25f);
}

bool ZombieWalker::strikesThePlayer() const { return arrived() && damage > 0.0f && zombie && !zombie->dead; }

bool ZombieWalker::reachedItsPeople() const {
  const CharacterGenericHandler* z = zombie;
  // Measured afresh against kArrivedWithin rather than reach, so it can differ from arrived().
  return z && !z->dead && z->destination && z->currentDistance() > 0.0f && z->currentDistance() <= kArrivedWithin;
}

// The first blow lands at once; a won level does no more harm.
void ZombieWalker::strike() {
  if (zombie->thisMover) zombie->thisMover->setEnabled(false);
  if (zombie->thisAnimation) zombie->thisAnimation->crossFade("work", 0.25f);
  if (MissionState::damageOff || MissionState::complete) return;
  // Counts down despite its name: it starts at 0, so the first frame strikes, and with an interval
  // of 1.5 the next blow waits 1.5 seconds.
  sinceBlow_ -= engine().time().deltaTime;
  if (sinceBlow_ > 0.0f) return;
  sinceBlow_ = interval;
  if (General* general = scene().firstOfType<General>()) {
    general->alarm.health -= damage;
    if (general->alarm.bloodUi) general->alarm.bloodUi->setActive(true);
  }
}

}  // namespace game
