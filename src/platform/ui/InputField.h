// A one-line text field of the 2D layer. Pressing it (a Button on the same
// object bound to Focus) gives it the keyboard: typed characters are
// appended up to `characterLimit`, "backspace" takes the last character
// back, "return" ends the edit and calls `onEndEdit` with the text as the
// argument. The field shows its text (with a caret while it has the
// keyboard) in `textComponent`, or `placeholder` while it is empty.
// Depends on the scene core, Input and ButtonBinding only.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"
#include "platform/ui/ButtonBinding.h"

namespace platform {

class Text;

class InputField : public Component {
  SNIPER_COMPONENT(InputField)
 public:
  static constexpr const char* kCaret = "_";

  std::string text;
  std::string placeholder;
  Text* textComponent = nullptr;
  int characterLimit = 20;
  bool interactable = true;
  std::vector<ButtonBinding> onEndEdit;

  bool focused() const { return focused_; }
  void Focus();
  void EndEdit();

  void start() override;
  void update() override;
  void onDisable() override { focused_ = false; }

 private:
  void append(const std::string& typed);
  void eraseLast();
  void show();

  bool focused_ = false;
};

}  // namespace platform
