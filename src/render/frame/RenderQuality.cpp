/*
 * Picks fixed settings by level thresholds and works out the view's scale, keeping no state.
 */
#include "render/frame/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace render {

RenderQuality RenderQuality::forLevel(int level) {
  if (level >= 4) return {1.0f, 2048, 1.0f, 0, true, true};
  if (level >= 2) return {1.0f, 512, 0.67f, 0, true, false};
  return {0.75f, 0, 0.34f, 0, true, false, false};
}

float RenderQuality::viewScale(float qualityScale, float chosen, int width, int height) {
  if (chosen > 0.0f) return std::clamp(chosen, kSmallestScale, 1.0f);
  const double pixels = double(std::max(width, 1)) * double(std::max(height, 1));
  if (pixels <= double(kAutoWindowPixels)) return qualityScale;
  // Pixels grow with the square of the scale, hence the root: 1920x1080 at quality 1.0 gives
  // sqrt(921600 / 2073600), about 0.667, so 1280x720 is drawn.
  return qualityScale * float(std::sqrt(double(kAutoWindowPixels) / pixels));
}

}  // namespace render
