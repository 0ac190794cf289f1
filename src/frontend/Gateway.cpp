/*
 * Reads the requested scene number once at start and either opens the catalogue or moves on.
 */
#include "frontend/Gateway.h"

#include "frontend/MainMenu.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(Gateway, "Gateway", [](auto& t) {
  t.field("catalogue", &Gateway::catalogue);
  t.field("handOverPanel", &Gateway::handOverPanel);
})

void Gateway::start() {
  const bool toCatalogue = MainMenu::leveltoload == kCatalogueRequest;
  if (catalogue) catalogue->setActive(toCatalogue);
  // Always the opposite of the catalogue, so the two are not shown together.
  if (handOverPanel) handOverPanel->setActive(!toCatalogue);
  if (!toCatalogue) engine().loadScene(kLoadingScene);
}


}  // namespace game
