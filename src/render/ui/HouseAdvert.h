// The house adverts the window draws for this build's own advert provider
// (LocalAdverts): while the game shows a banner, a painted panel advertising
// the game's region levels stands where the banner was asked for. It is only
// a picture: presses go through to the scene as before, so the panel keeps
// clear of every button a press could reach and of any open dialog, moving along its edge and
// lowering to a strip, and is left out when no clear place is found.
// Depends on LocalAdverts, the scene's ui widgets, TextLayout and Font.
#pragma once

#include <optional>
#include <vector>

#include "platform/services/Adverts.h"
#include "platform/ui/Rect.h"
#include "render/text/Font.h"
#include "render/ui/UiPainter.h"

namespace platform {
class Scene;
}

namespace render {

class HouseAdvert {
 public:
  // The gap kept between the panel and a button, and the panel's least
  // height, in density-independent units (a 360th of the screen's short side).
  static constexpr float kClearance = 4.0f;
  static constexpr float kLeastHeight = 50.0f;

  // The size the banner was asked for, in density-independent units.
  static platform::Vec2 requestedSize(const std::string& size);
  // Where the banner goes on a screen of `screen` pixels: at its anchor, or
  // the nearest clear place along that edge, no lower than kLeastHeight;
  // nothing when every place would cover one of `controls` (screen pixels).
  static std::optional<platform::Rect> place(const platform::BannerRequest& request, platform::Vec2 screen,
                                             const std::vector<platform::Rect>& controls);
  // The screen rectangles (pixels, y up) of the buttons a press could reach,
  // of the sliders and scrollbars that can be moved and of open dialogs.
  static std::vector<platform::Rect> controls(const platform::Scene& scene, platform::Vec2 screen);
  // The painted panel filling `rect` of a screen of `screen` pixels.
  static UiLayer panel(Font& font, const platform::Rect& rect, platform::Vec2 screen);
  // What the window draws this frame: one panel per visible banner that
  // finds a clear place; none for another advert provider.
  static std::vector<UiLayer> overlays(const platform::Scene* scene, const platform::Adverts& adverts, Font& font,
                                       platform::Vec2 screen);
};

}  // namespace render
