// An offscreen framebuffer: RGBA8 colour and a 24-bit depth buffer, with
// multisampling when asked (single-sampled colour is a texture, so it can
// be drawn from). The renderer draws the 3D view into one at the quality's
// resolution scale and copies it to the screen (or to a full-size target
// for screenshots). Needs a current GL context. Depends on OpenGL (GlHeaders.h)
// and PixelImage only.
#pragma once

#include "render/gl/GlHeaders.h"

#include "render/ui/PixelImage.h"

namespace render {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes the buffers this size (a no-op when they already are); false when
  // the driver refuses the combination.
  bool ensure(int width, int height, int samples = 0);
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  // The colour as a texture (single-sampled targets only; 0 otherwise).
  GLuint colorTexture() const { return colorTexture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

  // Copies the colour into another framebuffer (0: the window), scaled
  // (smooth: linear filtering).
  void blitTo(GLuint target, int width, int height, bool smooth = true) const;
  // Reads the colour back the right way up (single-sampled targets only).
  PixelImage read() const;

 private:
  void release();
  GLuint fbo_ = 0, color_ = 0, colorTexture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace render
