/*
 * Works out why the mission was lost at the moment the failure screen is enabled, then sets the
 * text and icon to match. The reason is derived afresh from the health, the scene and a static
 * flag, and the checks run in a fixed order, so the first that holds hides the later ones.
 */
#include "mission/FailureReason.h"

#include "characters/CharacterGenericHandler.h"
#include "characters/Mission4.h"
#include "mission/FailureWitness.h"
#include "mission/General.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace game {

SNIPER_DEFINE_TYPE(FailureReason, "FailureReason", [](auto& t) {
  t.field("general", &FailureReason::general);
  t.field("reasonText", &FailureReason::reasonText);
  t.field("icons", &FailureReason::icons);
})

const char* FailureReason::textFor(Reason reason) {
  switch (reason) {
    case kKilled: return "You were <color=orange>killed</color>. Kill the shooters first.";
    case kCivilian: return "You shot a <color=orange>civilian</color>. Hit only the marked targets.";
    case kBomb: return "The <color=orange>bomb</color> went off. Stop him before he reaches it.";
    case kZombies: return "The <color=orange>zombies</color> got you. Shoot them before they reach you.";
    case kZombieArrived: return "A <color=orange>zombie</color> reached them. Shoot it before it gets there.";
    case kEscaped: break;
  }
  // Outside the switch, so that kEscaped and a value matching no case both get a text.
  return "The <color=orange>target</color> got away. Take the shot before he escapes.";
}

FailureReason::Reason FailureReason::iconFor(Reason reason) {
  switch (reason) {
    // Reasons 4 and 5 borrow icons 3 and 0, so a list of four icons serves all six reasons.
    case kZombies: return kKilled;
    case kZombieArrived: return kEscaped;
    default: return reason;
  }
}

FailureReason::Reason FailureReason::reason() const {
  // Health comes first: a player who shot a civilian and then ran out of health is told of the
  // death. Without a controller this check is skipped.
  if (general && general->alarm.health <= 0.0f) return zombieStrikes() ? kZombies : kKilled;
  // A shot civilian is gone, its ragdoll lies where it fell.
  for (const auto& root : scene().roots())
    if (root->name() == kCivilianRagdoll && !root->destroyRequested()) return kCivilian;
  if (Mission4::explode) return kBomb;
  return zombieArrived() ? kZombieArrived : kEscaped;
}

// A live zombie at the rifle, clawing.
bool FailureReason::zombieStrikes() const {
  for (const FailureWitness* w : scene().componentsOfType<FailureWitness>())
    if (w->strikesThePlayer()) return true;
  return false;
}

// A live zombie at the people it walked at.
bool FailureReason::zombieArrived() const {
  for (const FailureWitness* w : scene().componentsOfType<FailureWitness>())
    if (w->reachedItsPeople()) return true;
  return false;
}

void FailureReason::onEnable() {
  const Reason why = reason();
  if (reasonText) reasonText->text = textFor(why);
  const Reason icon = iconFor(why);
  // Switches the other icons off as well, so one left from an earlier opening goes; empty slots
  // are passed over.
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i]) icons[i]->setActive(int(i) == int(icon));
}

}  // namespace game
