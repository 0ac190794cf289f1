#include "platform/ui/AnimatedPanel.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(AnimatedPanel, "AnimatedPanel", [](auto& t) {
  t.field("duration", &AnimatedPanel::duration);
  t.operation("Show", &AnimatedPanel::show);
  t.operation("Hide", &AnimatedPanel::hide);
})

void AnimatedPanel::onEnable() {
  // Switched on by the scene (at load, or by other code) rather than by
  // show(): on screen at once.
  if (showingNow_) return;
  showing_ = true;
  progress_ = 1.0f;
}

void AnimatedPanel::onDisable() {
  if (hidingNow_) return;
  showing_ = false;
  progress_ = 0.0f;
}

void AnimatedPanel::show() {
  if (showing_ && object().activeSelf()) return;
  if (!object().activeSelf()) progress_ = 0.0f;
  showing_ = true;
  showingNow_ = true;
  object().setActive(true);
  showingNow_ = false;
  if (duration <= 0.0f) progress_ = 1.0f;
}

void AnimatedPanel::hide() {
  if (!object().activeSelf()) return;
  showing_ = false;
  // Under a switched-off parent nothing animates, and a panel hidden before
  // its show ever drew (progress still 0) has nothing to fade: off at once.
  if (duration <= 0.0f || !object().activeInHierarchy() || progress_ <= 0.0f) finishHiding();
}

void AnimatedPanel::finishHiding() {
  progress_ = 0.0f;
  hidingNow_ = true;
  object().setActive(false);
  hidingNow_ = false;
}

void AnimatedPanel::update() {
  const float step = duration > 0.0f ? engine().time().unscaledDeltaTime / duration : 1.0f;
  if (showing_) {
    progress_ = std::min(1.0f, progress_ + step);
  } else {
    // Not showing while switched on means hide() was asked: fade out to off.
    progress_ = std::max(0.0f, progress_ - step);
    if (progress_ <= 0.0f) finishHiding();
  }
}

}  // namespace platform
