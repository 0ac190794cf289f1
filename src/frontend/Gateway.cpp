/*
 * Compares the requested scene index with this scene's own at start, then shows the catalogue or
 * opens the loading scene.
 */
#include "frontend/Gateway.h"

#include "frontend/MainMenu.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "profile/SceneNames.h"

namespace game {

SNIPER_DEFINE_TYPE(Gateway, "Gateway", [](auto& t) {
  t.field("catalogue", &Gateway::catalogue);
  t.field("handOverPanel", &Gateway::handOverPanel);
})

void Gateway::start() {
  const bool toCatalogue = MainMenu::leveltoload == SceneNames::indexOf(engine(), SceneNames::kGateway);
  // Both objects are set on either route, so the active state they were saved with does not
  // matter.
  if (catalogue) catalogue->setActive(toCatalogue);
  if (handOverPanel) handOverPanel->setActive(!toCatalogue);
  if (!toCatalogue) engine().loadScene(SceneNames::kLoading);
}


}  // namespace game
