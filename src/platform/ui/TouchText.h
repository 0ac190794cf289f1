// Words that name the control in the player's hand: the object's Text
// shows `touchText` while the player's last press was a finger
// (Input::usingTouch) and its own text otherwise, so a hint says "tap" on a
// touch screen and "click" where a mouse is used. Depends on the scene
// core, Input and Text only.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class TouchText : public Component {
  SNIPER_COMPONENT(TouchText)
 public:
  std::string touchText;

  void onEnable() override { apply(); }
  void update() override { apply(); }

 private:
  void apply();
  bool kept_ = false;
  std::string ownText_;  // the Text's words as the scene gave them
};

}  // namespace platform
