// Presses the game's buttons the way a player taps them: finds the button on
// screen whose click runs a given operation ("PlayFunction",
// "StartMissionButton") and presses it only while it is shown and
// interactable. Lets the campaign walk the real menus without knowing their
// object paths. Depends on the scene core and the button widget only.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Button;
class Scene;
}  // namespace platform

namespace app {

class ButtonPresser {
 public:
  // The first button of the scene that is pressable now and runs operation.
  static platform::Button* find(platform::Scene& scene, const std::string& operation);
  // Presses it; false when no such button can be pressed at the moment.
  static bool press(platform::Scene& scene, const std::string& operation);
  // The operations of every button pressable now, in scene order: what a
  // player sees to tap, for telling why a walk got stuck.
  static std::vector<std::string> pressableOperations(platform::Scene& scene);
};

}  // namespace app
