// Draws UiPainter's layers with OpenGL: one streaming vertex buffer, one
// texture per batch (sprites and font atlases uploaded on first use), flat
// colour without a texture, alpha blending except for opaque batches, no
// depth test for screen layers. Needs a current GL
// context. Depends on ShaderProgram, GlTexture, SpriteLibrary and UiDrawList.
#pragma once

#include "render/gl/GlHeaders.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "render/gl/GlTexture.h"
#include "render/gl/ShaderProgram.h"
#include "render/ui/UiPainter.h"

namespace render {

class SpriteLibrary;

class UiRenderer {
 public:
  static std::unique_ptr<UiRenderer> create(SpriteLibrary& sprites, std::string& error);
  ~UiRenderer();

  // A screen layer over the whole viewport: the indices [first, end) of its
  // list (all by default).
  void drawScreenLayer(const UiLayer& layer, uint32_t first = 0, uint32_t end = UINT32_MAX);
  // A world canvas, depth-tested against the 3D view.
  void drawWorldLayer(const UiLayer& layer, const platform::Mat4& viewProjection);
  // A sprite's texture, uploaded on first use (a white texel for no picture).
  const GlTexture& spriteTexture(const std::string& name) { return texture({UiTexture::kSprite, name, nullptr}); }

 private:
  UiRenderer(SpriteLibrary& sprites, std::unique_ptr<ShaderProgram> shader, std::unique_ptr<ShaderProgram> flat);
  void draw(const UiDrawList& list, const platform::Mat4& transform, uint32_t first = 0, uint32_t end = UINT32_MAX);
  const GlTexture& texture(const UiTexture& t);

  SpriteLibrary& sprites_;
  std::unique_ptr<ShaderProgram> shader_;  // textured
  std::unique_ptr<ShaderProgram> flat_;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GlTexture white_;
  std::map<std::string, GlTexture> spriteTextures_;
  std::map<const BakedFont*, GlTexture> fontTextures_;
};

}  // namespace render
