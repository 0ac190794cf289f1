/*
 * Detects the end of a drag by comparing this frame's pad axes with the state kept from the
 * previous update.
 */
#include "platform/input/TouchPadEvents.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(TouchPadEvents, "TouchPadEvents", [](auto& t) {
  t.field("pad", &TouchPadEvents::pad);
  t.field("onDragEnd", &TouchPadEvents::onDragEnd);
})

void TouchPadEvents::update() {
  Input& input = engine().input();
  const bool dragged = input.axis(pad, "Horizontal") != 0.0f || input.axis(pad, "Vertical") != 0.0f;
  const bool ended = dragging_ && !dragged;
  // Stored before the bindings run, so one that asks dragging() gets false.
  dragging_ = dragged;
  if (ended) invokeAll(scene(), onDragEnd);
}

}  // namespace platform
