// What the back key does: Escape on a keyboard, B, Back and Start on a game
// controller and a phone's back key all arrive as the key "escape". On each
// screen it presses the button a player would press to go back, through
// the same Button and so the same operations: it pauses and resumes a
// mission, closes the settings and dialogs, leaves the boards, the
// catalogue, the armory, the wheel and the store, and on the main menu
// opens the quit dialog. One table says which buttons, per scene, in the
// order they are tried; the first that a pointer could press right now
// (active, interactable, nothing drawn over its centre) takes the press.
// A screen with none of them up ignores the key (the end screens, the
// welcome gift, a loading screen).
// Depends on the engine, the ui widgets and their hit test only.
#pragma once

#include <string_view>
#include <vector>

namespace platform {
class Button;
class Engine;
}  // namespace platform

namespace app {

class BackKey {
 public:
  struct Screen {
    std::string_view scene;
    std::vector<std::string_view> buttons;  // paths, the topmost dialog's first
  };
  static const std::vector<Screen>& table();

  // The button the key would press now, or nullptr.
  static platform::Button* target(platform::Engine& engine);
  // Presses target() when "escape" went down this frame; the button pressed, or nullptr.
  static platform::Button* onFrame(platform::Engine& engine);
  // Makes every frame of the engine hear the key.
  static void attach(platform::Engine& engine);
};

}  // namespace app
