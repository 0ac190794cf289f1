// Turns the player's mouse, touch and keyboard into the engine's input:
//  - a press on a control of the 2D layer (platform::hitTest) goes to it:
//    a Button is pressed when the pointer is let go over it again, a Slider
//    or Scrollbar follows the pointer while it is held;
//  - a press on a panel that covers the view is swallowed;
//  - a drag anywhere else turns the view: it feeds the touch pads "cam" and
//    "rot" (the mission reads the first, the armory the second), in units of
//    kPadUnitsPerScreenHeight for a drag across the whole height, before
//    the pad's own sensitivity; right and up are positive;
//  - the mouse wheel moves the zoom slider: the active Slider on an object
//    tagged "zoom", a tenth of its range per notch, wheel up towards the
//    lower value (the zoom slider holds the field of view, so lower is
//    closer);
//  - keys go to Input::pressKey by lower-case name ("a", "space",
//    "escape", "return", "up", "1", ...);
//  - the pointer position is kept in Input as screen pixels from the lower
//    left corner.
// Each finger has its own press, so one can aim while another fires. Two
// fingers both on the view pinch instead of aiming: spreading them zooms
// in, kPinchNotchesPerScreenHeight wheel notches for a spread as wide as
// the screen is high.
// Holds no pointers into the scene between events: a held control is found
// again by path, so a scene change or a destroyed widget just ends the press.
// Depends on SDL2's event types, the engine, the ui widgets and UiPainter.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/math/Math.h"

namespace platform {
class Engine;
class Scene;
class SceneObject;
}  // namespace platform

namespace render {

class InputMapper {
 public:
  static constexpr float kPadUnitsPerScreenHeight = 20.0f;
  static constexpr int64_t kMouse = -1;
  static constexpr float kPinchNotchesPerScreenHeight = 10.0f;

  explicit InputMapper(platform::Engine& engine) : engine_(engine) {}

  // Drawable size in pixels and how many drawable pixels one window unit is
  // (SDL reports mouse positions in window units).
  void setScreen(glm::ivec2 drawableSize, float pixelsPerWindowUnit = 1.0f);
  glm::ivec2 screen() const { return screen_; }
  void handle(const SDL_Event& event);
  bool quitRequested() const { return quit_; }

  // The same actions in drawable pixels from the upper left, for tests and touch.
  void pointerDown(int64_t id, platform::Vec2 pixel);
  void pointerMove(int64_t id, platform::Vec2 pixel);
  void pointerUp(int64_t id, platform::Vec2 pixel);
  void wheel(float notches);
  void key(SDL_Keycode code);
  static std::string keyName(SDL_Keycode code);

  // What a held pointer is doing, for tests.
  enum class Hold { kNone, kButton, kSlider, kScrollbar, kView, kSwallowed };
  Hold holding(int64_t id) const;

 private:
  struct Press {
    Hold hold = Hold::kNone;
    std::string path;  // the control's object
    const platform::Scene* scene = nullptr;
    platform::Vec2 last{0, 0};
  };
  platform::Vec2 canvasPoint(platform::Vec2 pixel, platform::Vec2& canvasSize) const;
  platform::SceneObject* heldObject(const Press& p) const;
  void slideTo(const Press& p, platform::Vec2 pixel);
  void feedPointer(platform::Vec2 pixel);
  // The other finger on the view while `id` is on it too, if any.
  Press* pinchPartner(int64_t id);

  platform::Engine& engine_;
  glm::ivec2 screen_{1280, 720};
  float pixelsPerUnit_ = 1.0f;
  std::map<int64_t, Press> presses_;
  bool quit_ = false;
};

}  // namespace render
