// The parts of the screen the 2D layer hides under solid pictures (a
// scope's black ring), as triangles in normalised device coordinates of the
// whole view. The renderer lays them into the depth buffer at the near plane
// after each camera's clear, so the rasteriser skips shading the 3D view
// there. Each ring is cut at the edge of an n-gon drawn round the picture's
// window, so it never covers a pixel the window shows. CPU only; depends on
// UiPainter's layer types and Math.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "render/ui/UiPainter.h"

namespace render {

class ViewMask {
 public:
  // A multiple of 8, so the rays meet the picture's corners. Few: the
  // software rasteriser pays for every triangle in every tile it touches,
  // more than for the sliver of ring a finer n-gon would mask (16 sides
  // measured cheapest, 6 M instructions a scope frame under 64).
  static constexpr int kSides = 16;

  // Triangles (three corners each) of every screen layer's occluders.
  static std::vector<platform::Vec2> build(const std::vector<UiLayer>& layers, platform::Vec2 screenSize);
  // The one window left open (its n-gon, in the same coordinates), through
  // which the scaled 3D view need only be copied: the ring round it is drawn
  // solid over whatever is there. Empty unless exactly one picture masks and
  // it covers the whole screen.
  static std::vector<platform::Vec2> window(const std::vector<UiLayer>& layers, platform::Vec2 screenSize);
  // That one picture, if there is one (and the screen pixels per unit of
  // its layer in `pixelsPerUnit`); nullptr otherwise.
  static const UiOccluder* screenFilling(const std::vector<UiLayer>& layers, platform::Vec2 screenSize,
                                         float& pixelsPerUnit);
  // A fan of triangles (an n-gon in the same coordinates) whose edges touch
  // the ellipse of `radius` times the picture's half size from outside;
  // empty when its corners would leave the picture.
  static std::vector<platform::Vec2> fan(const UiOccluder& o, float pixelsPerUnit, platform::Vec2 screenSize,
                                         float radius);

 private:
  static void addRing(const UiOccluder& o, float pixelsPerUnit, platform::Vec2 screenSize,
                      std::vector<platform::Vec2>& out);
};

}  // namespace render
