/*
 * Writes a mission's number and title into the tile's two text widgets, skipping either one that
 * is not set.
 */
#include "selection/MissionTile.h"

#include <string>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace game {

SNIPER_DEFINE_TYPE(MissionTile, "MissionTile", [](auto& t) {
  t.field("number", &MissionTile::number);
  t.field("title", &MissionTile::title);
})

void MissionTile::show(int mission, const char* missionTitle) {
  if (number) number->text = std::to_string(mission);
  if (title) title->text = missionTitle;
}

}  // namespace game
