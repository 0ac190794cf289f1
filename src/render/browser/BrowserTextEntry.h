// The page's text box over the game's text field on a touch screen: a
// phone's browser opens its keyboard only for an element of the page, and
// only from inside the tap itself, so the page keeps where the fields are
// (render::TextEntry) and, when a finger is lifted on one, focuses a box of
// its own laid over it at once. Each frame what is in the box becomes the
// field's text, the keyboard's Enter ends the edit as Return does, and once
// the field has let the keyboard go the box lets go too (the keyboard
// closes). A mouse and a real keyboard go to the game as before.
// Built for the browser only; depends on Emscripten and the engine.
#pragma once

#include <string>

#include "platform/math/Math.h"

namespace platform {
class Engine;
}

namespace render {

class BrowserTextEntry {
 public:
  // Once per page; later calls do nothing.
  static void install();
  // Before the engine's frame: the fields for the page, the box's text for the game.
  void frame(platform::Engine& engine, platform::Vec2 screen, float pixelsPerCssPixel);

 private:
  std::string published_;  // the fields as last told to the page
  std::string sent_;       // the box's text as last put into the field
};

}  // namespace render
