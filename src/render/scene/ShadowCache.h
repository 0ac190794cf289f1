// What of the sun's shadow map must be drawn again this frame. The still
// casters (a district's buildings) are drawn into a map of their own once
// the map's box, size and those casters have stood for a frame, and kept
// while they stand (until then everything goes straight into the map the
// shaders read, as when nothing was kept); the map the shaders
// read is that one copied, with the moving casters (people, vehicles)
// drawn over it. Where the moving casters were last frame is copied back
// from the still map first, so their old shadows go. Through the scope,
// whose box stands still while the view follows a person, that leaves the
// people to draw: the map cost the software rasteriser a fifth of the high
// quality frame when drawn whole every frame. CPU only; depends on Math.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace render {

// Texels [x0, x1) x [y0, y1) of the map.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int area() const { return (x1 - x0) * (y1 - y0); }
  bool operator==(const TexelRect&) const = default;
};

class ShadowCache {
 public:
  enum class Step {
    kMoving,   // the box or a still caster changed since last frame: draw everything straight into the map read
    kSettled,  // as last frame, but not yet kept: draw the still casters into their map, copy all of it
    kKept,     // the still map holds this frame's: copy back where moving casters were
  };
  // Starts a frame of a map `size` texels a side whose box and still
  // casters `key` sums up. While the view pans every frame moves the box:
  // the still map is then left alone, the frame costing what it did before
  // the map was kept (a copy of the whole 2048 map is 16 MB).
  Step begin(uint64_t key, int size);
  // A moving caster covers x, y in [lo, hi] of the light's clip space (-1
  // to 1 across the map) this frame.
  void moving(const platform::Vec2& lo, const platform::Vec2& hi);
  // Where to copy the still map into the map read this frame, before the
  // moving casters are drawn: all of it when settled, where moving casters
  // were last frame when kept (one rect round them all when that is less
  // to copy than rect by rect), nothing when moving.
  const std::vector<TexelRect>& restore() const { return restore_; }
  // Nothing is cached any more (the maps were made again).
  void forget() { seen_ = drawn_ = false; }

  // A moving caster's texels: the box widened by a texel each side (filtered
  // lookups read the next texel), clamped to the map; empty when off it.
  static TexelRect texelsOf(const platform::Vec2& lo, const platform::Vec2& hi, int size);

 private:
  bool seen_ = false;   // key_ and size_ hold last frame's
  bool drawn_ = false;  // the still map holds them
  uint64_t key_ = 0;
  int size_ = 0;
  std::vector<TexelRect> restore_;
  std::vector<TexelRect> moved_;  // this frame's moving casters
};

}  // namespace render
