#include "selection/LevelsHandler.h"

namespace game {

int LevelsHandler::levelNumber = 0;

namespace {
[[maybe_unused]] const bool levelNumberReg = platform::registerStatic("LevelsHandler", "levelNumber", &LevelsHandler::levelNumber);
}  // namespace

SNIPER_DEFINE_TYPE(LevelsHandler, "LevelsHandler", [](auto&) {})

}  // namespace game
