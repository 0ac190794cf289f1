// The game's text fields as a page's own text box sees them. A phone's
// browser shows its keyboard only for an element of the page, never for a
// canvas, so on a touch screen the page puts a box over the field the player
// taps (render::BrowserTextEntry) and hands back what is in it. This says
// where the fields are drawn and which one has the keyboard, and puts the
// box's text into the focused field as typed characters, so the field's
// limit and its refusal of control characters hold as for a keyboard.
// Depends on the scene core, Input and the 2D layer's widgets only.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace render {

class TextEntry {
 public:
  struct Field {
    std::string path;
    // Screen pixels: x, y from the upper left, width and height.
    platform::Vec2 at{0, 0};
    platform::Vec2 size{0, 0};
    std::string text;
    bool focused = false;
  };
  // The active, interactable text fields on the scene's screen canvases.
  static std::vector<Field> fields(const platform::Scene& scene, platform::Vec2 screen);
  // The focused field's text becomes `value`, typed in the next frame; false
  // when no field has the keyboard.
  static bool replaceText(platform::Engine& engine, const std::string& value);
};

}  // namespace render
