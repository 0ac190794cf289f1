// Turns a game controller (SDL's GameController: any pad SDL knows the
// layout of) into the same input a player gives with mouse and keys:
//  - the right stick, or the left one, turns the view through the touch
//    pads "cam" and "rot" as a drag would, so the pad's own sensitivity
//    applies: full deflection for one second is kPadUnitsPerSecond, and
//    through a scope it slows with the zoom as a drag does
//    (InputMapper::aimScale);
//  - the right (or left) trigger fires: the key "a", once per pull;
//  - the left shoulder zooms in and the right one out, a wheel notch each;
//  - Start pauses and B (or Back) goes back: the key "escape";
//  - the d-pad moves a focus between the buttons a press could reach, and
//    A presses the focused one (with none focused it is the key "skip", as
//    a press on the view); focus() tells the overlay where to draw it.
// Controllers are opened as SDL reports them plugged in and closed when
// they go. Their sticks and triggers are also read once a frame, and a
// change seen there counts as SDL's event would: SDL's browser joystick
// takes an axis's first move as its resting value and sends no event for
// it, so a flick of a freshly connected pad would be lost. Holds no pointer into the scene between frames: the focus is
// found again by path. Depends on SDL2's game controller, InputMapper,
// the engine and the ui widgets.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"
#include "render/window/InputMapper.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace render {

class GamepadMapper {
 public:
  static constexpr float kPadUnitsPerSecond = 12.0f;
  static constexpr float kDeadZone = 0.2f;
  static constexpr float kTriggerPulled = 0.5f;

  GamepadMapper(platform::Engine& engine, InputMapper& pointer) : engine_(engine), pointer_(pointer) {}
  ~GamepadMapper();
  GamepadMapper(const GamepadMapper&) = delete;
  GamepadMapper& operator=(const GamepadMapper&) = delete;

  // True when the event was a controller's (it is then used up).
  bool handle(const SDL_Event& event);
  // Once a frame, before the engine's: the sticks turn the view.
  void frame(float seconds);

  // The focused button, in the units of the canvas it lies on.
  struct Focus {
    std::string path;
    platform::Rect rect;
    platform::Vec2 canvasSize;
  };
  std::optional<Focus> focus() const;
  // Moves the focus to the nearest reachable button that way (dx, dy: -1,
  // 0 or 1, y up); the first move only shows the focus.
  void moveFocus(int dx, int dy);
  bool pressFocused();

 private:
  struct OpenPad {
    SDL_GameController* pad = nullptr;
    float read[SDL_CONTROLLER_AXIS_MAX] = {};  // the axes as last read from the pad's state
  };
  void button(SDL_GameControllerButton b);
  void axis(SDL_GameControllerAxis a, float value);
  void readAxes();

  platform::Engine& engine_;
  InputMapper& pointer_;
  std::map<SDL_JoystickID, OpenPad> open_;
  float axes_[SDL_CONTROLLER_AXIS_MAX] = {};
  std::string focused_;
  const platform::Scene* focusScene_ = nullptr;
};

}  // namespace render
