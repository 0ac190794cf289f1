// Turns the scene's 2D layer into draw lists, one per root canvas in draw
// order (platform::Canvas::inDrawOrder): images (sprite, tint, fill
// amount and method, preserved aspect), button tints, texts with their
// colour mark-up, sliders and scroll bars, and animated panels fading and
// growing in as they open. Layout comes from UiRect for the given screen
// size; an object's transform scale and z rotation turn what it draws about
// its pivot, and carry on to its children (a spinning loading icon).
//
// Nine-slice pictures (SpriteLibrary::nineSlice: panels, buttons) keep their
// corners at their size. A picture name with no picture is written once on
// the debug log and drawn as the "missing" checker. A button held down by
// a pointer is drawn darker and a little smaller. Texts shrink (down to a
// little over half their size) to fit their boxes.
//
// A whole picture is drawn only over its parts that are not wholly clear
// (SpriteLibrary::shownParts), and a solid one that hides the screen round
// a window is noted as the layer's occluder.
//
// Sliders and scroll bars draw their own track, fill and handle inside their
// rectangle; an Image on the slider's own object replaces the track.
//
// CPU only (no GL): depends on the platform ui widgets, Font, TextLayout,
// SpriteLibrary and UiDrawList.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"
#include "render/ui/UiDrawList.h"

namespace platform {
class Canvas;
class DebugLog;
class Image;
class Scene;
class SceneObject;
class Scrollbar;
class Slider;
class Text;
}  // namespace platform

namespace render {

class Font;
class PixelImage;
class SpriteLibrary;
struct NineSlice;

// A part of the screen a solid picture of a screen layer hides: all of
// `rect` (canvas units) outside the ellipse of `windowRadius` times its half
// size about its centre, and all of `around` outside `rect` when the
// picture's solid edge reaches out to it (empty: the picture's rect). The 3D
// view need not draw there. `sprite`, `color` and the indices
// [firstIndex, indexEnd) of the layer's list say how the picture itself was
// drawn, so the renderer may draw it another way (ScopePass) and leave those out.
struct UiOccluder {
  platform::Rect rect;
  float windowRadius = 0;
  platform::Rect around{};
  std::string sprite{};
  platform::Vec4 color{1, 1, 1, 1};
  uint32_t firstIndex = 0, indexEnd = 0;
  const platform::Rect& outer() const { return around.width() > 0 && around.height() > 0 ? around : rect; }
};

struct UiLayer {
  const platform::Canvas* canvas = nullptr;
  platform::Vec2 canvasSize{0, 0};  // canvas units
  float pixelsPerUnit = 1;          // screen pixels per canvas unit (text is baked at this density)
  bool world = false;               // placed in the 3D scene by worldMatrix instead of over the screen
  platform::Mat4 worldMatrix{1.0f};  // canvas units to world units, for world canvases
  UiDrawList list;
  std::vector<UiOccluder> occluders;  // screen layers only
};

class UiPainter {
 public:
  // A text may shrink to this share of its size to fit its box.
  static constexpr float kSmallestTextScale = 0.55f;

  UiPainter(Font& font, SpriteLibrary& sprites) : font_(font), sprites_(sprites) {}

  std::vector<UiLayer> paint(const platform::Scene& scene, platform::Vec2 screenSize);

  // A screen pixel (origin upper left, y down) in the units of a canvas.
  static platform::Vec2 screenToCanvas(const platform::Canvas& canvas, platform::Vec2 pixel, platform::Vec2 screenSize);

 private:
  struct Context {
    glm::mat3 affine{1.0f};  // this object's canvas units to the layer's
    float alpha = 1;
  };
  void paintObject(const platform::SceneObject& o, const platform::Rect& parentRect, Context ctx, UiLayer& layer);
  void paintImage(const platform::Image& image, const platform::Rect& r, const Context& ctx, platform::Vec4 tint,
                  UiDrawList& list);
  void paintNineSlice(const PixelImage& picture, const NineSlice& slice, const platform::Rect& r, const Context& ctx,
                      platform::Vec4 color, const UiTexture& texture, UiDrawList& list);
  void reportMissing(const std::string& name);
  void noteOccluder(const platform::Image& image, const platform::Rect& r, const Context& ctx, platform::Vec4 tint,
                    uint32_t firstIndex, UiLayer& layer);
  void paintText(const platform::Text& text, const platform::Rect& r, const Context& ctx, float pixelsPerUnit,
                 UiDrawList& list);
  void paintSlider(const platform::Slider& slider, const platform::Rect& r, const Context& ctx, bool ownTrack,
                   UiDrawList& list);
  void paintScrollbar(const platform::Scrollbar& bar, const platform::Rect& r, const Context& ctx, UiDrawList& list);
  void paintRect(const platform::Rect& r, const Context& ctx, platform::Vec4 color, const UiTexture& texture,
                 UiDrawList& list);

  Font& font_;
  SpriteLibrary& sprites_;
  platform::DebugLog* log_ = nullptr;
  std::set<std::string> reported_;  // missing pictures already on the log
};

}  // namespace render
