/*
 * Steps one civilian through each frame: measure the way to the exit, then either animate or, once
 * `dead` is set from outside, run the death sequence a single time. The state string picks clip
 * and mover speed, and the shared alarm flag overwrites it with running. Death reports back
 * through the shared fail flag.
 */
#include "characters/DoNotKillCafcs.h"

#include "characters/BezierMover.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "profile/MissionState.h"

namespace game {

SNIPER_DEFINE_TYPE(DoNotKillCafcs, "DoNotKillCafcs", [](auto& t) {
  t.field("thisAnim", &DoNotKillCafcs::thisAnim);
  t.field("thisMover", &DoNotKillCafcs::thisMover);
  t.field("dead", &DoNotKillCafcs::dead);
  t.field("currentState", &DoNotKillCafcs::currentState);
  t.field("ralaventRagdoll", &DoNotKillCafcs::ralaventRagdoll);
  t.field("once", &DoNotKillCafcs::once);
  t.field("destination", &DoNotKillCafcs::destination);
  t.field("distance", &DoNotKillCafcs::distance);
})

void DoNotKillCafcs::start() {
  once = false;
  // A component found on the same object replaces the reference already held; when none is found
  // the old reference stays, and it may be null.
  if (auto* anim = object().getComponent<platform::AnimationPlayer>()) thisAnim = anim;
  if (auto* mover = object().getComponent<BezierMover>()) thisMover = mover;
  dead = false;
}

void DoNotKillCafcs::update() {
  // Comes before the death check, so the distance is also refreshed on the frame of death.
  leaveNearDestination();
  if (!dead) animateAlive();
  else if (!once) runDeathSequence();
}

void DoNotKillCafcs::leaveNearDestination() {
  if (!destination) return;
  // Full 3D length, so a height difference counts too; exactly 3 is already near enough to leave.
  distance = glm::length(object().transform().position() - destination->transform().position());
  if (distance <= kLeaveDistance) object().setActive(false);
}

void DoNotKillCafcs::crossFadeTo(const char* clip) {
  if (thisAnim) thisAnim->crossFade(clip, kClipFade);
}

void DoNotKillCafcs::animateAlive() {
  if (currentState == "walking") {
    crossFadeTo("walk");
    if (thisMover) thisMover->speed = 1.0f;
  } else if (currentState == "running") {
    crossFadeTo("run");
    if (thisMover) thisMover->speed = 2.0f;
  } else if (currentState == "idle") {
    crossFadeTo("idle");
  }
  // Set after the clip and speed were chosen: a walker still gets "walk" and speed 1 on the first
  // alarm frame, then "run" and speed 2 on the next.
  if (MissionState::chaosNow) currentState = "running";
  // On the state as it now stands, so the alarm moves a hostage at once.
  if (currentState == "hostage") {
    crossFadeTo("kneel");
  } else if ((currentState == "walking" || currentState == "running") && thisMover) {
    thisMover->setEnabled(true);
  }
}

void DoNotKillCafcs::runDeathSequence() {
  MissionState::fail = true;
  currentState = "dead";
  if (thisMover) thisMover->setEnabled(false);
  // Placed before destroy() because the ragdoll takes its position and rotation from this object.
  if (ralaventRagdoll) {
    const platform::Transform& self = object().transform();
    scene().instantiate(*ralaventRagdoll, self.position(), self.rotation());
  }
  object().destroy();
  once = true;
}

}  // namespace game
