#include "selection/RegionSelection.h"

namespace game {

int RegionSelection::selectedMission = 0;

namespace {
[[maybe_unused]] const bool selectedMissionReg = platform::registerStatic("RegionSelection", "selectedMission", &RegionSelection::selectedMission);
}  // namespace

SNIPER_DEFINE_TYPE(RegionSelection, "RegionSelection", [](auto&) {})

}  // namespace game
