/*
 * Registers two scene-changing operations by name; neither chooses which level follows.
 */
#include "selection/StationGateway.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "profile/SceneNames.h"

namespace game {

SNIPER_DEFINE_TYPE(StationGateway, "StationGateway", [](auto& t) {
  t.field("loadingPanel", &StationGateway::loadingPanel);
  t.operation("Continue", &StationGateway::Continue);
  t.operation("BackToBarracks", &StationGateway::BackToBarracks);
})

void StationGateway::Continue() {
  // The overlay is optional, and it is switched on before the scene change is asked for.
  if (loadingPanel) loadingPanel->setActive(true);
  engine().loadScene(SceneNames::kLoading);
}

void StationGateway::BackToBarracks() { engine().loadScene(SceneNames::kBarracks); }

}  // namespace game
