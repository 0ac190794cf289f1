#include "mission/Player_Controller.h"

namespace game {

bool Player_Controller::shootNow = false;
bool Player_Controller::chaosNow = false;
int Player_Controller::detected = 0;

namespace {
[[maybe_unused]] const bool shootNowReg =
    platform::registerStatic("Player_Controller", "shootNow", &Player_Controller::shootNow);
[[maybe_unused]] const bool chaosNowReg =
    platform::registerStatic("Player_Controller", "chaosNow", &Player_Controller::chaosNow);
[[maybe_unused]] const bool detectedReg =
    platform::registerStatic("Player_Controller", "detected", &Player_Controller::detected);
}  // namespace

SNIPER_DEFINE_TYPE(Player_Controller, "Player_Controller", [](auto&) {})

}  // namespace game
