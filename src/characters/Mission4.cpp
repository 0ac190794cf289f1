/*
 * Watches one character until its path mover is off, then starts one of two timed routines and
 * latches `once` so neither starts again. One routine only raises the static `chutiyap` signal;
 * the other may end in blowUp(), which fails the mission through MissionState.
 */
#include "characters/Mission4.h"

#include "characters/BezierMover.h"
#include "characters/CharacterGenericHandler.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "profile/MissionState.h"

namespace game {

bool Mission4::explode = false;
bool Mission4::chutiyap = false;

namespace {
[[maybe_unused]] const bool explodeReg = platform::registerStatic("Mission4", "explode", &Mission4::explode);
[[maybe_unused]] const bool chutiyapReg = platform::registerStatic("Mission4", "chutiyap", &Mission4::chutiyap);
}  // namespace

SNIPER_DEFINE_TYPE(Mission4, "Mission4", [](auto& t) {
  t.field("explosion", &Mission4::explosion);
  t.field("character", &Mission4::character);
  t.field("crate", &Mission4::crate);
  t.field("once", &Mission4::once);
})

void Mission4::start() { chutiyap = false; }

int Mission4::currentMission() const { return MissionState::rulesInForce(engine().services().profile); }

// A mover that is off (or missing) counts as stopped, from the scene's start too.
bool Mission4::characterStopped() const {
  const BezierMover* mover = character->thisMover;
  return !mover || !mover->enabled();
}

void Mission4::update() {
  // The null test must stand before the other two, since both dereference `character`.
  if (once || !character || character->dead || !characterStopped()) return;
  const int mission = currentMission();
  // The mission is read when the stop is noticed, not when the delay ends.
  if (mission == 4 || mission == 11) startRoutine(ChutiyapRoutine());
  else startRoutine(Explode());
  once = true;
}

platform::Routine Mission4::ChutiyapRoutine() {
  co_await platform::Wait(kStopDelay);
  chutiyap = true;
}

platform::Routine Mission4::Explode() {
  co_await platform::Wait(kStopDelay);
  // Tested again because the character can die during the wait: killed 3 s in, it leaves no blast
  // at 5 s.
  if (!character->dead) blowUp();
}

void Mission4::blowUp() {
  MissionState::fail = true;
  character->dead = true;
  // Keeps missionComplete() false for missions 4 and 11, although the target has just been marked
  // dead.
  explode = true;
  if (crate) crate->destroy();
  if (explosion) {
    // The blast appears where this component's object stands, not at the crate.
    const platform::Transform& self = object().transform();
    scene().instantiate(*explosion, self.position(), self.rotation());
  }
}

}  // namespace game
