/*
 * Picks the loss message and icon when the failure screen is enabled: reason() tests the traces
 * the mission left, textFor() words the result, and onEnable() shows both.
 */
#include "mission/FailureReason.h"

#include "characters/Mission4.h"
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
    case kEscaped: break;
  }
  // Reached for kEscaped and for a value outside the enum alike, so a string comes back for any
  // input.
  return "The <color=orange>target</color> got away. Take the shot before he escapes.";
}

FailureReason::Reason FailureReason::reason() const {
  // The first match wins: with health at 0 and a civilian ragdoll present, the answer is kKilled.
  if (general && general->health <= 0.0f) return kKilled;
  // A shot civilian is gone, its ragdoll lies where it fell.
  for (const auto& root : scene().roots())
    if (root->name() == kCivilianRagdoll && !root->destroyRequested()) return kCivilian;
  if (Mission4::explode) return kBomb;
  return kEscaped;
}

void FailureReason::onEnable() {
  const Reason why = reason();
  if (reasonText) reasonText->text = textFor(why);
  // kBomb is 2, so only icons[2] is activated; a shorter list shows none.
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i]) icons[i]->setActive(int(i) == int(why));
}

}  // namespace game
