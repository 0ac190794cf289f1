/*
 * Picks the texels to copy back from the still map each frame. begin() turns the rects moving()
 * gathered last frame into the restore list and empties them, so it must run before this frame's
 * moving() calls, which also use its size.
 */
#include "render/scene/ShadowCache.h"

#include <algorithm>
#include <cmath>

namespace render {

TexelRect ShadowCache::texelsOf(const platform::Vec2& lo, const platform::Vec2& hi, int size) {
  const float scale = 0.5f * float(size);
  TexelRect r;
  r.x0 = std::max(int(std::floor((lo.x + 1.0f) * scale)) - 1, 0);
  r.y0 = std::max(int(std::floor((lo.y + 1.0f) * scale)) - 1, 0);
  r.x1 = std::min(int(std::ceil((hi.x + 1.0f) * scale)) + 1, size);
  r.y1 = std::min(int(std::ceil((hi.y + 1.0f) * scale)) + 1, size);
  // Off the map on both axes, two negative sides would multiply to a positive area.
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return {};
  return r;
}

ShadowCache::Step ShadowCache::begin(uint64_t key, int size) {
  const bool same = seen_ && key == key_ && size == size_;
  const Step step = !same ? Step::kMoving : drawn_ ? Step::kKept : Step::kSettled;
  restore_.clear();
  if (step == Step::kSettled) {
    restore_.push_back({0, 0, size, size});
  } else if (step == Step::kKept && !moved_.empty()) {
    TexelRect all = moved_.front();
    int sum = 0;
    // Two 10 by 10 rects touching at a corner sum to 200 with bounds of 400: one copy.
    for (const TexelRect& r : moved_) {
      all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
      sum += r.area();
    }
    // Each copy is a call into the driver; a few large ones beat many small.
    if (moved_.size() > 16 || all.area() <= 2 * sum) restore_.push_back(all);
    else restore_ = moved_;
  }
  moved_.clear();
  seen_ = true;
  // Set on kSettled already, so the caller must fill the still map that same frame.
  drawn_ = step != Step::kMoving;
  key_ = key;
  size_ = size;
  return step;
}

void ShadowCache::moving(const platform::Vec2& lo, const platform::Vec2& hi) {
  const TexelRect r = texelsOf(lo, hi, size_);
  if (r.area() > 0) moved_.push_back(r);
}

}  // namespace render
