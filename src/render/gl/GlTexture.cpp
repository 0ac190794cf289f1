/*
 * Creates GL textures from RGBA pixels or one-channel coverage and ties each to one owning object.
 * The factories make and bind the texture first, then upload into that binding, so nothing may
 * bind another in between. Moving hands over the id and leaves 0, which release() skips.
 */
#include "render/gl/GlTexture.h"

#include <utility>

namespace render {

namespace {

GLuint makeTexture(bool smooth) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Neither filter uses mipmaps; GL's default does, and with only level 0 uploaded the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

GlTexture::~GlTexture() { release(); }

GlTexture::GlTexture(GlTexture&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  // Without this check a self-move would delete the texture it is meant to keep.
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void GlTexture::release() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
}

GlTexture GlTexture::fromImage(const PixelImage& image, bool smooth) {
  GlTexture t;
  t.id_ = makeTexture(smooth);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  return t;
}

GlTexture GlTexture::fromCoverage(const std::vector<uint8_t>& coverage, int width, int height) {
  GlTexture t;
  t.id_ = makeTexture(true);
  if (!kTextureSwizzle) {
    // White with the coverage as alpha, spelled out texel by texel.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    // Coverage 128 becomes 255, 255, 255, 128.
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return t;
  }
  // Rows are packed: at a width of 5, an alignment of 4 would step 8 bytes a row and skew the
  // picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
#ifdef GL_TEXTURE_SWIZZLE_RGBA
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return t;
}

GlTexture GlTexture::white() { return fromImage(PixelImage(1, 1, 0xFFFFFFFFu), false); }

void GlTexture::bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace render
