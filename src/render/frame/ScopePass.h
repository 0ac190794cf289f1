// The picture through the scope in one pass: the target is cleared to the
// plain colour round the scope's picture (its black surround), and the lens
// is drawn unblended, each pixel reading the 3D view (through the hour's
// look, ScopeLook) and, where the picture shows anything (reticle, lens
// edge, vignette), the picture too, mixing them. Where the picture is wholly
// clear (SpriteLibrary::clearParts) the view is only copied, and where it is
// the scope's vignette alone (PicturePart::vignette) the vignette is worked
// out per pixel instead of read: a filtered read of the picture costs a
// software rasteriser more than the copy itself. A
// picture too small to be cut is drawn over one n-gon round its lens edge.
// It stands for the copy through the window, the picture's sprites and its
// solid ring, which cost the rasteriser three passes over the screen's
// pixels, blending included.
// What the picture's layer draws before the picture (a crosshair under the
// reticle) keeps its place: inside the box round it the view, those parts
// and the picture are drawn again the old way, one over the other.
// Taken only when it draws what they would: one screen-filling scope
// picture (ViewMask::screenFilling), plain beyond its lens, that no other
// screen layer draws under and its own layer only in a small box.
// Needs a current GL context. Depends on ViewMask, SpriteLibrary,
// ScopePicture, ScopeLook, GlTexture and UiPainter's layer types.
#pragma once

#include "render/gl/GlHeaders.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "render/ui/UiPainter.h"

namespace platform {
class Environment;
}

namespace render {

class GlTexture;
class ScopeLook;
class SpriteLibrary;

class ScopePass {
 public:
  // This frame's pass, found in the screen layers.
  struct Plan {
    const UiLayer* layer = nullptr;      // the layer the picture belongs to
    const UiOccluder* picture = nullptr;  // how it was painted there
    std::vector<platform::Vec2> lens;    // an n-gon round the lens edge (device coordinates of the target)
    std::vector<platform::Vec2> seen;    // triangles where the picture is clear: the view alone
    std::vector<platform::Vec2> band;    // where it is the vignette alone: the view darkened per pixel
    std::vector<platform::Vec2> mixed;   // triangles where it shows: the view and the picture
    platform::Vec4 surround{0, 0, 0, 1};  // the colour cleared round the lens
    platform::Vec4 pictureRect{0, 0, 1, 1};  // the target's 0..1 coordinates to the picture's
    glm::ivec4 under{0};  // pixels (x, y from the lower left, width, height) round what lies under it
  };

  // What the layer may draw under the picture, as a share of the screen.
  static constexpr float kMostUnder = 0.1f;

  ScopePass();
  ~ScopePass();
  ScopePass(const ScopePass&) = delete;
  ScopePass& operator=(const ScopePass&) = delete;

  // Whether the layers drawn over a screen of `screenSize` pixels allow the
  // pass, and how.
  static std::optional<Plan> plan(const std::vector<UiLayer>& layers, glm::ivec2 screenSize, SpriteLibrary& sprites);

  // The pixels (x, y, width, height) of a picture of `size` pixels that the
  // triangles (device coordinates) reach, with a pixel to spare for filtering.
  static glm::ivec4 boundsIn(const std::vector<platform::Vec2>& triangles, glm::ivec2 size);

  // Into the framebuffer bound now, over its whole viewport: `view` (the 3D
  // view's colour, scaled with linear filtering when `smooth`, else nearest
  // texels) and `picture` through `look` at the hour of `env` (may be null).
  // Inside `plan.under` only the view: the caller draws the rest there.
  void draw(const Plan& plan, GLuint view, bool smooth, const GlTexture& picture, ScopeLook& look,
            const platform::Environment* env, float time);

 private:
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace render
