#include "frontend/MainMenu.h"

namespace game {

int MainMenu::leveltoload = 0;
int MainMenu::qualityLevel = 0;
float MainMenu::sensitivity = 0.0f;
bool MainMenu::connectionStatus = false;

namespace {
[[maybe_unused]] const bool leveltoloadReg = platform::registerStatic("MainMenu", "leveltoload", &MainMenu::leveltoload);
[[maybe_unused]] const bool qualityReg = platform::registerStatic("MainMenu", "qualityLevel", &MainMenu::qualityLevel);
[[maybe_unused]] const bool sensitivityReg = platform::registerStatic("MainMenu", "sensitivity", &MainMenu::sensitivity);
[[maybe_unused]] const bool connectionReg =
    platform::registerStatic("MainMenu", "connectionStatus", &MainMenu::connectionStatus);
}  // namespace

SNIPER_DEFINE_TYPE(MainMenu, "MainMenu", [](auto&) {})

}  // namespace game
