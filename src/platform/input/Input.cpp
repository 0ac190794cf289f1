/*
 * Buffers keys, text and pad drags as they are fed and publishes them together when beginFrame
 * runs, so readers see one consistent set for the whole frame. Pointer and screen size skip the
 * buffer and change at once.
 */
#include "platform/input/Input.h"

namespace platform {

void Input::pressKey(std::string_view name) { keysFed_.insert(std::string(name)); }

void Input::setScreenSize(const Vec2& size) { screenSize_ = glm::max(size, Vec2(1.0f)); }

void Input::dragPad(std::string_view name, float dx, float dy) {
  const TouchPad& p = pad(name);
  // Sensitivity is applied as the drag is fed, so changing it later does not rescale drags already
  // waiting in padFeed_.
  setPadAxes(name, dx * p.sensitivity, dy * p.sensitivity);
}

void Input::setPadAxes(std::string_view name, float h, float v) {
  auto it = padFeed_.find(name);
  if (it == padFeed_.end()) it = padFeed_.emplace(std::string(name), PadFeed{}).first;
  it->second.h += h;
  it->second.v += v;
}

TouchPad& Input::pad(std::string_view name) {
  auto it = pads_.find(name);
  if (it == pads_.end()) it = pads_.emplace(std::string(name), TouchPad{}).first;
  return it->second;
}

float Input::axis(std::string_view padName, std::string_view axisName) {
  const TouchPad& p = pad(padName);
  return axisName == "Horizontal" ? p.horizontal : axisName == "Vertical" ? p.vertical : 0.0f;
}

void Input::beginFrame() {
  keysThisFrame_.swap(keysFed_);
  keysFed_.clear();
  textThisFrame_.swap(textFed_);
  textFed_.clear();
  // Only pads fed since the last frame have an entry in padFeed_, so without this reset an old
  // drag would go on.
  for (auto& [name, p] : pads_) p.horizontal = p.vertical = 0.0f;
  for (auto& [name, feed] : padFeed_) {
    TouchPad& p = pad(name);
    p.horizontal = feed.h;
    p.vertical = feed.v;
  }
  padFeed_.clear();
}

void Input::endFrame() {
  keysThisFrame_.clear();
  textThisFrame_.clear();
}

}  // namespace platform
