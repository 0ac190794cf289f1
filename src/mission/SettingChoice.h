// A button of a settings panel that steps one integer profile key through a
// list of choices: each press stores the next of `values` (after the last,
// the first again; a missing key reads as `whenMissing`), and its label
// shows the matching one of `texts`. A stored value not in the list (set
// from the console) shows `otherText`, and a press moves on from
// `whenMissing`. The
// settings carry one for "renderscale", the 3D view's share of the window.
// Depends on the engine core, the profile store and the 2D text widget.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Text;
}

namespace game {

class SettingChoice : public platform::Component {
  SNIPER_COMPONENT(SettingChoice)
 public:
  std::string key;
  std::vector<int> values;
  std::vector<std::string> texts;  // one for each value
  int whenMissing = 0;
  std::string otherText = "CUSTOM";
  platform::Text* label = nullptr;

  // The button operation.
  void Next();
  // The place in `values` of the stored choice; values.size() when it is not there.
  size_t current() const;

  void onEnable() override;

 private:
  void showState();
};

}  // namespace game
