// A switch of a settings panel over one integer profile key: its button
// flips the key between 1 and 0 (a missing key reads as `whenMissing`) and
// its label says which way it stands. The mission's settings carry one
// for "bulletskip", whether a click takes the bullet camera on to the
// target. `touchOnText`, when given, is the "on" wording while the player
// uses a touch screen (a tap, not a click). Depends on the engine core, its
// input, the profile store and the 2D text widget.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Text;
}

namespace game {

class SettingToggle : public platform::Component {
  SNIPER_COMPONENT(SettingToggle)
 public:
  std::string key;
  int whenMissing = 1;
  platform::Text* label = nullptr;
  std::string onText = "ON";
  std::string offText = "OFF";
  std::string touchOnText;

  // The button operation.
  void Toggle();
  bool on() const;

  void onEnable() override;
  // The player may switch between mouse and finger with the panel open.
  void update() override { showState(); }

 private:
  void showState();
};

}  // namespace game
