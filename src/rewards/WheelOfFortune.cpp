#include "rewards/WheelOfFortune.h"

namespace game {

bool WheelOfFortune::LetsSpin = false;

namespace {
[[maybe_unused]] const bool LetsSpinReg = platform::registerStatic("WheelOfFortune", "LetsSpin", &WheelOfFortune::LetsSpin);
}  // namespace

SNIPER_DEFINE_TYPE(WheelOfFortune, "WheelOfFortune", [](auto&) {})

}  // namespace game
