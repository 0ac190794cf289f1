/*
 * Fills the level scene's labels once at start from the number stored in the profile, and handles
 * its two exit buttons. Each label is optional.
 */
#include "selection/StationLevel.h"

#include <string>

#include "platform/Engine.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Text.h"
#include "selection/RegionLevels.h"

namespace game {

SNIPER_DEFINE_TYPE(StationLevel, "StationLevel", [](auto& t) {
  t.field("levelCaption", &StationLevel::levelCaption);
  t.field("title", &StationLevel::title);
  t.field("objective", &StationLevel::objective);
  t.field("description", &StationLevel::description);
  t.operation("BackToBarracks", &StationLevel::BackToBarracks);
  t.operation("BackToMenu", &StationLevel::BackToMenu);
})

void StationLevel::start() {
  const int n = engine().services().profile->getInt("levelnumber");
  // A null result means the table has no such level; the caption then drops its number and the
  // other labels are blanked.
  const RegionLevel* level = RegionLevels::level(RegionLevels::kTrainYard, n);
  // With 7 stored and found, this reads "TRAIN YARD 7 / 15".
  if (levelCaption) levelCaption->text = level ? "TRAIN YARD " + std::to_string(n) + " / 15" : "TRAIN YARD";
  if (title) title->text = level ? level->title : "";
  if (objective) objective->text = level ? level->objective : "";
  if (description) description->text = level ? level->description : "";
}

void StationLevel::BackToBarracks() { engine().loadScene(kBarracksScene); }

void StationLevel::BackToMenu() { engine().loadScene(kMainMenuScene); }

}  // namespace game
