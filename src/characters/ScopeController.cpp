/*
 * Reads the chosen look once on waking and applies it to two lists that share one index.
 */
#include "characters/ScopeController.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"

namespace game {

SNIPER_DEFINE_TYPE(ScopeController, "ScopeController", [](auto& t) {
  t.field("scopes", &ScopeController::scopes);
  t.field("gpScope", &ScopeController::gpScope);
  t.field("scopeList", &ScopeController::scopeList);
})

void ScopeController::awake() {
  const platform::ProfileStore* profile = engine().services().profile;
  if (!profile) return;
  const int look = profile->getInt("ingamescope");
  // Rejecting negatives here keeps the cast to size_t below from turning them into huge indexes.
  if (look < 0 || look >= kLooks) return;
  const auto n = static_cast<size_t>(look);
  // The lists are checked separately, so a look missing from one still takes effect in the other.
  if (n < scopes.size() && scopes[n]) scopes[n]->setActive(true);
  if (gpScope && n < scopeList.size()) gpScope->sprite = scopeList[n];
}

}  // namespace game
