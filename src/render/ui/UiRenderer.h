// Draws UiPainter's layers with OpenGL: one streaming vertex buffer, one
// texture per batch (sprites and font atlases uploaded on first use), flat
// colour without a texture, alpha blending except for opaque batches, no
// depth test for screen layers. Needs a current GL
// context. Depends on ShaderProgram, GlTexture, SpriteLibrary and UiDrawList.
#pragma once

#include "render/gl/GlHeaders.h"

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

  // A screen layer over the whole viewport.
  void drawScreenLayer(const UiLayer& layer);
  // A world canvas, depth-tested against the 3D view.
  void drawWorldLayer(const UiLayer& layer, const platform::Mat4& viewProjection);

 private:
  UiRenderer(SpriteLibrary& sprites, std::unique_ptr<ShaderProgram> shader, std::unique_ptr<ShaderProgram> flat);
  void draw(const UiDrawList& list, const platform::Mat4& transform);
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
