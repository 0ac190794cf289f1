#include "render/frame/RenderQuality.h"

namespace render {

RenderQuality RenderQuality::forLevel(int level) {
  if (level >= 4) return {1.0f, 2048, 1.0f, 0, true, true};
  if (level >= 2) return {1.0f, 512, 0.67f, 0, true, false};
  return {0.75f, 0, 0.34f, 0, true, false, false};
}

}  // namespace render
