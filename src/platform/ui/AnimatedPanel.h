// A panel that shows and hides with an animation: show() switches the
// object on and runs progress from 0 up to 1; hide() runs it back down and
// switches the object off at the end. Progress runs in unscaled time, so
// panels still open over a frozen (time scale 0) game. The renderer uses
// progress() for the panel's look (fade and scale).
// Switching the object on or off from elsewhere shows or hides it at once.
// Depends on the scene core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class AnimatedPanel : public Component {
  SNIPER_COMPONENT(AnimatedPanel)
 public:
  float duration = 0.25f;

  void show();
  void hide();
  // From show() until hide(): the panel is, or is becoming, visible.
  bool visible() const { return showing_; }
  float progress() const { return progress_; }
  bool animating() const { return showing_ ? progress_ < 1.0f : progress_ > 0.0f; }

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void finishHiding();
  bool showing_ = false;
  float progress_ = 0.0f;
  bool showingNow_ = false;  // our own switch-on, not someone else's
  bool hidingNow_ = false;   // our own switch-off
};

}  // namespace platform
