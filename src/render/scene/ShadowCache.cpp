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
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return {};
  return r;
}

bool ShadowCache::begin(uint64_t key, int size) {
  const bool redraw = !drawn_ || key != key_ || size != size_;
  restore_.clear();
  if (redraw) {
    restore_.push_back({0, 0, size, size});
  } else if (!moved_.empty()) {
    TexelRect all = moved_.front();
    int sum = 0;
    for (const TexelRect& r : moved_) {
      all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
      sum += r.area();
    }
    // Each copy is a call into the driver; a few large ones beat many small.
    if (moved_.size() > 16 || all.area() <= 2 * sum) restore_.push_back(all);
    else restore_ = moved_;
  }
  moved_.clear();
  drawn_ = true;
  key_ = key;
  size_ = size;
  return redraw;
}

void ShadowCache::moving(const platform::Vec2& lo, const platform::Vec2& hi) {
  const TexelRect r = texelsOf(lo, hi, size_);
  if (r.area() > 0) moved_.push_back(r);
}

}  // namespace render
