// The drag-end event of a touch pad: calls every binding of `onDragEnd` in
// the first frame without a drag on the pad after frames with one. Scenes
// bind it to whatever should follow an aiming drag (a tutorial step, say).
// A pause in the middle of a drag counts as its end, as a lifted finger does.
// Depends on the engine's input and ButtonBinding only.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"
#include "platform/ui/ButtonBinding.h"

namespace platform {

class TouchPadEvents : public Component {
  SNIPER_COMPONENT(TouchPadEvents)
 public:
  std::string pad = "cam";
  std::vector<ButtonBinding> onDragEnd;

  // The pad is being dragged this frame.
  bool dragging() const { return dragging_; }

  void onDisable() override { dragging_ = false; }
  void update() override;

 private:
  bool dragging_ = false;
};

}  // namespace platform
