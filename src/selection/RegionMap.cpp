#include "selection/RegionMap.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "profile/SceneNames.h"
#include "profile/SessionState.h"
#include "selection/LevelsHandler.h"

namespace game {

SNIPER_DEFINE_TYPE(RegionMap, "RegionMap", [](auto& t) {
  t.field("mapPanel", &RegionMap::mapPanel);
  t.field("boardPanel", &RegionMap::boardPanel);
  t.field("board", &RegionMap::board);
  t.field("armory", &RegionMap::armory);
  t.field("barracksCanvas", &RegionMap::barracksCanvas);
  t.operation("TrainYard", &RegionMap::TrainYard);
  t.operation("Ship", &RegionMap::Ship);
  t.operation("DestroyedCity", &RegionMap::DestroyedCity);
  t.operation("AbandonedCity", &RegionMap::AbandonedCity);
  t.operation("BackToMap", &RegionMap::BackToMap);
  t.operation("OpenArmory", &RegionMap::OpenArmory);
  t.operation("BackToMenu", &RegionMap::BackToMenu);
})

// The board comes to life when its panel is shown, reading the region just
// stored. The region last looked at (and the one a level was left for)
// opens on the level shown then; another region, or a board that never
// showed a level, on level 1. The level is shown with its briefing, which
// the destroyed city's board would otherwise leave empty.
void RegionMap::chooseRegion(int region) {
  platform::ProfileStore& profile = *engine().services().profile;
  const bool sameRegion = profile.getInt("selectedregion") == region;
  profile.setInt("selectedregion", region);
  if (mapPanel) mapPanel->setActive(false);
  if (boardPanel) boardPanel->setActive(true);
  if (board) board->showLevel(sameRegion && LevelsHandler::levelNumber >= 1 ? LevelsHandler::levelNumber : 1);
}

// A region level left with next or back set `nextBool`: its board again.
void RegionMap::start() {
  if (!SessionState::nextBool) return;
  SessionState::nextBool = false;
  const int region = engine().services().profile->getInt("selectedregion");
  if (region >= 1 && region <= 3) chooseRegion(region);
}

void RegionMap::BackToMap() { engine().loadScene(scene().index()); }

// The armory's own screen starts when it is switched on; its back button
// returns to the main menu.
void RegionMap::OpenArmory() {
  if (!armory) return;
  if (barracksCanvas) barracksCanvas->setActive(false);
  armory->setActive(true);
}

void RegionMap::BackToMenu() { engine().loadScene(SceneNames::kMainMenu); }

}  // namespace game
