#include "mission/TutorialScript.h"

namespace game {

int TutorialScript::aimed = 0;

namespace {
[[maybe_unused]] const bool aimedReg = platform::registerStatic("TutorialScript", "aimed", &TutorialScript::aimed);
}  // namespace

SNIPER_DEFINE_TYPE(TutorialScript, "TutorialScript", [](auto&) {})

}  // namespace game
