// Turns the player's mouse, touch and keyboard into the engine's input:
//  - a press on a control of the 2D layer (platform::hitTest) goes to it:
//    a Button is pressed when the pointer is let go over it again, a Slider
//    or Scrollbar follows the pointer while it is held;
//  - a press on a panel that covers the view is swallowed;
//  - a drag anywhere else turns the view: it feeds the touch pads "cam" and
//    "rot" (the mission reads the first, the armory the second), in units of
//    kPadUnitsPerScreenHeight for a drag across the whole height, before
//    the pad's own sensitivity; right and up are positive;
//  - through a scope (the main camera's view narrower than
//    kScopeNarrowerThan degrees) a drag on "cam" is scaled by the field of
//    view (aimScale), so that a pixel of drag turns the view by one pixel's
//    angle whatever the zoom: the picture follows the pointer;
//  - the mouse wheel moves the zoom slider: the active Slider on an object
//    tagged "zoom", in even steps of a tenth of its range per notch (a value
//    between steps goes to the next one; fractions of a notch add up), wheel
//    up towards the lower value (the zoom slider holds the field of view,
//    so lower is closer);
//  - where no zoom slider takes it, the wheel scrolls the list under the
//    pointer: the first scrollable Scrollbar inside the nearest panel
//    around the element there (not looking past the panel's canvas), a
//    third of what the list shows per notch, wheel up towards its start;
//  - a press on a list's button (a button beside that scroll bar: its
//    extent along the bar overlaps the bar's track) that moves further
//    than kDragSlop of the screen's height along the bar drags the list
//    instead, as a phone's list is dragged: the button is let go unpressed
//    and the rows follow the pointer (the bar's size is the share of the
//    rows shown, its track as long as the rows' view);
//  - the right mouse button held raises the scope (the zoom slider to the
//    zoom last held, at first half way) and captures the pointer (SDL's
//    relative mouse; in a browser the page's pointer lock), so the mouse
//    aims without a button down; letting go zooms out and frees the pointer.
//    A captured pointer's position is SDL's own sum of the moves, held
//    inside the window, so while captured the view is turned by the moves
//    themselves (xrel, yrel), with or without the left button down on it;
//  - keys go to Input::pressKey by lower-case name ("a", "space",
//    "escape", "return", "up", "1", ...);
//  - a press on the view and Space also go down as the key "skip" (what
//    the game lets a player skip, such as a bullet's flight);
//  - the pointer position is kept in Input as screen pixels from the lower
//    left corner, and whether a finger or a mouse or key acted last
//    (Input::usingTouch).
// Each finger has its own press, so one can aim while another fires. Two
// fingers both on the view pinch instead of aiming: spreading them zooms
// in smoothly, kPinchNotchesPerScreenHeight wheel notches' worth for a
// spread as wide as the screen is high.
// Holds no pointers into the scene between events: a held control is found
// again by path, so a scene change or a destroyed widget just ends the press.
// Depends on SDL2's event types and relative mouse, the engine, the ui
// widgets, the camera and UiPainter.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/math/Math.h"

namespace platform {
class Engine;
class Scene;
class SceneObject;
class Scrollbar;
class Slider;
}  // namespace platform

namespace render {

class InputMapper {
 public:
  static constexpr float kPadUnitsPerScreenHeight = 20.0f;
  static constexpr int64_t kMouse = -1;
  static constexpr float kPinchNotchesPerScreenHeight = 10.0f;
  static constexpr const char* kSkipKey = "skip";
  static constexpr float kScopeNarrowerThan = 40.0f;
  static constexpr int kWheelStepsPerRange = 10;
  // A press moving less than this share of the screen's height is still a tap.
  static constexpr float kDragSlop = 1.0f / 45.0f;

  explicit InputMapper(platform::Engine& engine);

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
  void zoomBy(float notches);  // as the wheel, without the steps (a pinch)
  void key(SDL_Keycode code);
  // The right button: the scope up while held, and back down.
  void holdScope(bool down);
  bool holdingScope() const { return scopeHeld_; }
  // A pointer move of this many pixels (right and down positive) turns the view.
  void aimBy(platform::Vec2 pixels);
  // What a drag on the "cam" pad is multiplied by: 1 at the hip; through a
  // scope, so that one pixel turns the view by the angle one pixel shows.
  float aimScale() const;
  // Whether the right button may capture the pointer (off in tests that
  // have no window to capture it in).
  void allowCapture(bool allowed);
  // What captures and frees the pointer; true when the pointer is captured
  // now. SDL's relative mouse unless a test puts its own.
  void captureWith(std::function<bool(bool on)> capturer) { capturer_ = std::move(capturer); }
  bool captured() const { return captured_; }
  static std::string keyName(SDL_Keycode code);

  // What a held pointer is doing, for tests.
  enum class Hold { kNone, kButton, kSlider, kScrollbar, kView, kSwallowed, kList };
  Hold holding(int64_t id) const;

 private:
  struct Press {
    Hold hold = Hold::kNone;
    std::string path;  // the control's object
    const platform::Scene* scene = nullptr;
    platform::Vec2 last{0, 0};
    platform::Vec2 start{0, 0};  // where it went down
    std::string list;            // a button's list: the scroll bar's object
    float listValue = 0;         // the bar's value when the drag took over
  };
  platform::Vec2 canvasPoint(platform::Vec2 pixel, platform::Vec2& canvasSize) const;
  platform::SceneObject* heldObject(const Press& p) const;
  platform::Slider* zoomSlider() const;
  platform::Scrollbar* scrollbarUnderPointer() const;
  std::string listOf(const platform::SceneObject& button, platform::Vec2 canvasSize) const;
  void dragList(Press& p, platform::Vec2 pixel);
  void scrollBy(platform::Scrollbar& bar, float notches);
  void capture(bool on);
  void mouseMotion(const SDL_MouseMotionEvent& m);
  void noteDevice(const SDL_Event& e);
  void slideTo(const Press& p, platform::Vec2 pixel);
  void feedPointer(platform::Vec2 pixel);
  // The other finger on the view while `id` is on it too, if any.
  Press* pinchPartner(int64_t id);

  platform::Engine& engine_;
  glm::ivec2 screen_{1280, 720};
  float pixelsPerUnit_ = 1.0f;
  std::map<int64_t, Press> presses_;
  bool quit_ = false;
  float wheelLeft_ = 0.0f;  // fractions of a notch not yet used
  platform::Vec2 pointerPixel_{0, 0};  // where the pointer was last seen, for the wheel
  bool scopeHeld_ = false;
  bool captured_ = false;
  std::function<bool(bool on)> capturer_ = sdlCapture;
  static bool sdlCapture(bool on);
  float heldZoom_ = -1.0f;  // the zoom slider's value the right button raises the scope to; < 0: half way
};

}  // namespace render
