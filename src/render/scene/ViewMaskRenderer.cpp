/*
 * Keeps two lists of 2D triangles, each in its own vertex array and buffer, and draws one as depth
 * alone and the other as a textured copy. An upload replaces a list and records its vertex count,
 * which the matching draw reads, so the upload comes first and an empty list turns that draw into
 * nothing. The depth program is built up front and create fails without it; the copy program is
 * asked for only when a copy is made without a look.
 */
#include "render/scene/ViewMaskRenderer.h"

namespace render {

namespace {

// With w at 1, a z of -1 is the near plane, stored as 0 under the default depth range, so nothing
// drawn later can pass GL_LESS there.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, -1.0, 1.0); }
)";

const char* const kFragment = R"(#version 330 core
void main() {}
)";

const char* const kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); }
)";

}  // namespace

std::unique_ptr<ViewMaskRenderer> ViewMaskRenderer::create(std::string& error) {
  auto shader = ShaderProgram::build("view mask", kVertex, kFragment, error);
  if (!shader) return nullptr;
  // The plain copy is needed only where the hour lays no look on the view
  // and the scope's pass does not do the copy itself.
  LazyProgram copy("view copy", ShaderProgram::kFullScreenVertex, kCopyFragment);
  return std::unique_ptr<ViewMaskRenderer>(new ViewMaskRenderer(std::move(shader), std::move(copy)));
}

void ViewMaskRenderer::makeArray(GLuint& vao, GLuint& vbo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so vbo must be bound before it.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(platform::Vec2), nullptr);
  glBindVertexArray(0);
}

ViewMaskRenderer::ViewMaskRenderer(std::unique_ptr<ShaderProgram> shader, LazyProgram copy)
    : shader_(std::move(shader)), copy_(std::move(copy)) {
  makeArray(vao_, vbo_);
  makeArray(windowVao_, windowVbo_);
}

ViewMaskRenderer::~ViewMaskRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &windowVbo_);
  glDeleteVertexArrays(1, &windowVao_);
}

void ViewMaskRenderer::upload(const std::vector<platform::Vec2>& triangles) {
  count_ = GLsizei(triangles.size());
  // The buffer keeps its old triangles here; the zero count is what stops them being drawn.
  if (count_ == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(platform::Vec2)), triangles.data(),
               GL_STREAM_DRAW);
}

void ViewMaskRenderer::draw(glm::ivec2 viewSize) const {
  if (count_ == 0) return;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glViewport(0, 0, viewSize.x, viewSize.y);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // GL writes depth only while the depth test is enabled, so it is switched on and GL_ALWAYS lets
  // every fragment through.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  shader_->use();
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
  glBindVertexArray(0);
  // Depth function, colour mask and viewport are put back; the depth test stays on, culling and
  // blending stay off.
  glDepthFunc(GL_LESS);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ViewMaskRenderer::uploadWindow(const std::vector<platform::Vec2>& triangles) {
  windowCount_ = GLsizei(triangles.size());
  if (windowCount_ == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, windowVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(platform::Vec2)), triangles.data(),
               GL_STREAM_DRAW);
}

void ViewMaskRenderer::copyThroughWindow(GLuint texture, bool smooth, ShaderProgram* look) const {
  if (windowCount_ == 0) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  // A given look must already be in use, since no program is bound for it here.
  if (!look) {
    ShaderProgram* copy = copy_.get();
    if (!copy) return;
    copy->use();
    copy->set("uView", 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // The filter belongs to the texture object, so it stays set after this call.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(windowVao_);
  glDrawArrays(GL_TRIANGLES, 0, windowCount_);
  glBindVertexArray(0);
}

}  // namespace render
