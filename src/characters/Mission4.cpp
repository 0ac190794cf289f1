#include "mission/Mission4.h"

namespace game {

bool Mission4::explode = false;
bool Mission4::chutiyap = false;

namespace {
[[maybe_unused]] const bool explodeReg = platform::registerStatic("Mission4", "explode", &Mission4::explode);
[[maybe_unused]] const bool chutiyapReg = platform::registerStatic("Mission4", "chutiyap", &Mission4::chutiyap);
}  // namespace

SNIPER_DEFINE_TYPE(Mission4, "Mission4", [](auto&) {})

}  // namespace game
