/*
 * Draws a layer by streaming its whole vertex and index lists into one shared pair of buffers and
 * issuing one draw call for each batch that overlaps the asked index range. The two layer entry
 * points set the depth state and the transform, then hand over to a common routine that switches
 * between a textured and a flat program. Textures are resolved per batch and kept in two maps, one
 * by sprite name and one by font pointer, so a batch costs an upload only when its picture or
 * atlas is new.
 */
#include "render/ui/UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstddef>

#include "render/ui/SpriteLibrary.h"

namespace render {

namespace {

// The attribute locations 0, 1 and 2 are the ones the constructor wires up to UiVertex; change
// both together.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Flat colour: nothing to sample.
const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace

// Both programs are built before the object exists, so a failed build returns null with no buffers
// made.
std::unique_ptr<UiRenderer> UiRenderer::create(SpriteLibrary& sprites, std::string& error) {
  auto shader = ShaderProgram::build("2D layer", kVertex, kFragment, error);
  if (!shader) return nullptr;
  auto flat = ShaderProgram::build("2D layer, flat", kVertex, kFlatFragment, error);
  if (!flat) return nullptr;
  return std::unique_ptr<UiRenderer>(new UiRenderer(sprites, std::move(shader), std::move(flat)));
}

UiRenderer::UiRenderer(SpriteLibrary& sprites, std::unique_ptr<ShaderProgram> shader, std::unique_ptr<ShaderProgram> flat)
    : sprites_(sprites), shader_(std::move(shader)), flat_(std::move(flat)), white_(GlTexture::white()) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding along with the attribute layout, so it must be bound
  // first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// The reference stays good while more textures are added, since a std::map does not move its
// entries. An atlas is uploaded once per font pointer; later changes to its pixels are not picked
// up.
const GlTexture& UiRenderer::texture(const UiTexture& t) {
  if (t.kind == UiTexture::kFont && t.font) {
    auto it = fontTextures_.find(t.font);
    if (it == fontTextures_.end())
      it = fontTextures_.emplace(t.font, GlTexture::fromCoverage(t.font->atlas, t.font->atlasWidth, t.font->atlasHeight)).first;
    return it->second;
  }
  if (t.kind == UiTexture::kSprite) {
    auto it = spriteTextures_.find(t.sprite);
    if (it == spriteTextures_.end()) {
      const PixelImage* picture = sprites_.find(t.sprite);
      // The miss is not cached, so the library is asked again at the next draw.
      if (!picture) return white_;
      it = spriteTextures_.emplace(t.sprite, GlTexture::fromImage(*picture)).first;
    }
    return it->second;
  }
  return white_;
}

void UiRenderer::drawScreenLayer(const UiLayer& layer, uint32_t first, uint32_t end) {
  glDisable(GL_DEPTH_TEST);
  // Canvas units with the origin at the lower left, y up: on an 800 by 600 canvas the point (400,
  // 300) lands in the middle of the viewport.
  const platform::Mat4 ortho = glm::ortho(0.0f, layer.canvasSize.x, 0.0f, layer.canvasSize.y, -1.0f, 1.0f);
  draw(layer.list, ortho, first, end);
}

void UiRenderer::drawWorldLayer(const UiLayer& layer, const platform::Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  // Elements are tested against the scene's depth but write none, so those lying in one plane do
  // not cut into each other. Writing is turned on again afterwards because a depth clear obeys
  // this mask too.
  glDepthMask(GL_FALSE);
  draw(layer.list, viewProjection * layer.worldMatrix);
  glDepthMask(GL_TRUE);
}

void UiRenderer::draw(const UiDrawList& list, const platform::Mat4& transform, uint32_t first, uint32_t end) {
  if (list.empty() || end <= first) return;
  glDisable(GL_CULL_FACE);
  // Alpha has factors of its own so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
  // + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to a program, so each gets the transform. The textured one is used last, which
  // is what `current` starts from below.
  flat_->use();
  flat_->set("uTransform", transform);
  shader_->use();
  shader_->set("uTransform", transform);
  shader_->set("uTexture", 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UiVertex)), list.vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(uint32_t)), list.indices().data(),
               GL_STREAM_DRAW);
  const ShaderProgram* current = shader_.get();
  for (const UiBatch& batch : list.batches()) {
    // The part of the batch inside [first, end): for 10 to 40, a batch of indices 30 to 60 draws
    // 30 to 40, and one of 0 to 10 is skipped.
    const uint32_t from = std::max(first, batch.firstIndex), to = std::min(end, batch.firstIndex + batch.indexCount);
    if (to <= from) continue;
    // Flat colour needs no texture; what is opaque needs no blending.
    const ShaderProgram* program = batch.texture.kind == UiTexture::kWhite ? flat_.get() : shader_.get();
    if (program != current) {
      program->use();
      current = program;
    }
    if (batch.opaque)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    if (program == shader_.get()) texture(batch.texture).bind(0);
    // The last argument is a byte offset into the index buffer: index 30 is byte 120.
    glDrawElements(GL_TRIANGLES, GLsizei(to - from), GL_UNSIGNED_INT, reinterpret_cast<void*>(size_t(from) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace render
