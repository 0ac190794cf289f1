// What the player did this frame: keys that went down, the pointer, the
// two touch pads "cam" and "rot", and the size of the screen the pointer's
// pixels refer to. The window and the console feed it; the engine clears the
// per-frame parts at the end of each frame. Without a window the screen is
// the window's default size, 1280 x 720.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace platform {

// A touch-control pad: its axes hold this frame's drag already multiplied by
// the pad's sensitivity.
struct TouchPad {
  float horizontal = 0.0f;
  float vertical = 0.0f;
  float sensitivity = 1.0f;
};

class Input {
 public:
  static constexpr float kDefaultScreenWidth = 1280.0f;
  static constexpr float kDefaultScreenHeight = 720.0f;

  // Feeding, for the window and the console. Values given now are seen in
  // the next frame.
  void pressKey(std::string_view name);  // lower-case names: "a", "space", "escape"
  void typeText(std::string_view utf8) { textFed_ += utf8; }  // characters typed, as the keyboard made them
  void setPointer(const Vec2& p) { pointer_ = p; }
  // The window reports its drawable size when it opens and on every resize;
  // sizes below one pixel are taken as one, so a division by it is safe.
  void setScreenSize(const Vec2& size);
  void dragPad(std::string_view pad, float dx, float dy);    // raw drag, sensitivity applied
  void setPadAxes(std::string_view pad, float h, float v);   // axis values as they are
  // Whether the player's last press or move was a finger (a mouse, key or
  // controller since makes it false); kept across frames.
  void setUsingTouch(bool touch) { usingTouch_ = touch; }

  // Reading, for components.
  bool keyDown(std::string_view name) const { return keysThisFrame_.count(std::string(name)) != 0; }
  const Vec2& pointer() const { return pointer_; }  // pixels from the lower left
  const std::string& typedText() const { return textThisFrame_; }  // this frame's typed characters
  const Vec2& screenSize() const { return screenSize_; }
  bool usingTouch() const { return usingTouch_; }
  TouchPad& pad(std::string_view name);  // created on first use
  float axis(std::string_view pad, std::string_view axis);  // "Horizontal" or "Vertical"

  // Engine: move what was fed into the frame that begins, and clear after it.
  void beginFrame();
  void endFrame();

 private:
  std::set<std::string> keysFed_, keysThisFrame_;
  std::string textFed_, textThisFrame_;
  struct PadFeed {
    float h = 0, v = 0;
  };
  std::map<std::string, PadFeed, std::less<>> padFeed_;
  std::map<std::string, TouchPad, std::less<>> pads_;
  Vec2 pointer_{0.0f};
  Vec2 screenSize_{kDefaultScreenWidth, kDefaultScreenHeight};
  bool usingTouch_ = false;
};

}  // namespace platform
