// A 2D texture owned by this object: RGBA pictures (sprites) or one-channel
// coverage (font atlases, shown as white with that alpha). Needs a current
// GL context. Depends on OpenGL (GlHeaders.h) and PixelImage only.
#pragma once

#include "render/gl/GlHeaders.h"

#include <cstdint>
#include <vector>

#include "render/ui/PixelImage.h"

namespace render {

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  static GlTexture fromImage(const PixelImage& image, bool smooth = true);
  static GlTexture fromCoverage(const std::vector<uint8_t>& coverage, int width, int height);
  static GlTexture white();

  void bind(int unit = 0) const;
  GLuint id() const { return id_; }

 private:
  void release();
  GLuint id_ = 0;
};

}  // namespace render
