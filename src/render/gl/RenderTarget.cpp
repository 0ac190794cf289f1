/*
 * Owns a framebuffer with colour and depth storage that is rebuilt when the size or sample count
 * changes. A caller runs ensure first, binds and draws, then copies the colour out with blitTo or
 * reads it back. Either the texture or the colour renderbuffer exists at one time, depending on
 * the sample count.
 */
#include "render/gl/RenderTarget.h"

namespace render {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = colorTexture_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

// A rebuild discards the old picture and leaves framebuffer 0 bound, so callers bind their target
// afterwards. A matching request returns early and touches no binding.
bool RenderTarget::ensure(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
  release();
  if (width <= 0 || height <= 0) return false;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples == 0) {
    // Single-sampled colour is a texture, so it can be drawn from as well as blitted.
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Colour and depth must have the same sample count or the framebuffer is incomplete. With 0
  // samples this call allocates plain single-sampled storage.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Also zeroes the recorded size, so the next ensure tries again instead of taking the failed
    // target as ready. Renderer relies on the false result to retry without multisampling.
    release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

// GL scales only single-sampled sources, so a multisampled target must be blitted at its own size,
// as Renderer::present does before it scales.
void RenderTarget::blitTo(GLuint target, int width, int height, bool smooth) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  const bool sameSize = width == width_ && height == height_;
  // At equal size each pixel maps onto one pixel, so nearest filtering copies exactly even when
  // smooth is asked for.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sameSize || !smooth ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

PixelImage RenderTarget::read() const {
  PixelImage image(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL returns the bottom row first, while the image is wanted top row first.
  image.flipVertically();
  return image;
}

}  // namespace render
