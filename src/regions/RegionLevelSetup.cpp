#include "regions/RegionLevelSetup.h"

#include "characters/CharacterGenericHandler.h"
#include "characters/Mission4.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "profile/MissionState.h"

namespace game {

SNIPER_DEFINE_TYPE(RegionLevelSetup, "RegionLevelSetup", [](auto& t) {
  t.field("rules", &RegionLevelSetup::rules);
  t.field("targets", &RegionLevelSetup::targets);
  t.field("aimAt", &RegionLevelSetup::aimAt);
  t.field("vantage", &RegionLevelSetup::vantage);
})

void RegionLevelSetup::awake() {
  MissionState::borrowedRules = rules;
  placeRifle();
}

// Before the rifle's own start, which takes its aim from the rig's pose.
void RegionLevelSetup::placeRifle() {
  if (!vantage) return;
  platform::SceneObject* rig = scene().findWithTag("Player");
  if (!rig) return;
  rig->transform().setPosition(vantage->transform().position());
  rig->transform().setRotation(vantage->transform().rotation());
}

int RegionLevelSetup::hitsLeft() const {
  int hits = 0;
  for (const auto* list : {&targets, &aimAt})
    for (const CharacterGenericHandler* c : *list)
      if (c && !c->dead) hits += c->shotsToKill;
  return hits;
}

// A target left unwired never counts as dead, so a broken set-up cannot be won by accident.
bool RegionLevelSetup::won() const {
  if (targets.empty() || Mission4::explode) return false;
  for (const CharacterGenericHandler* c : targets)
    if (!c || !c->dead) return false;
  return true;
}

// The count is taken here rather than at the start: the aiming ray sets its
// own (the chapter's) when it starts, in whatever order the starts run.
void RegionLevelSetup::update() {
  if (!counted_) {
    MissionState::numberOfTargets = hitsLeft();
    counted_ = true;
  }
  if (MissionState::fail || !won()) return;
  MissionState::complete = true;
  MissionState::damageOff = true;
}

}  // namespace game
