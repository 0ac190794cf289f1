/*
 * Stamps triangles into the depth buffer at the nearest depth without touching colour, so later
 * drawing tested with GL_LESS leaves those pixels alone. upload() replaces the triangles and
 * draw() writes them to the bound framebuffer, so it has to run before the drawing it is to hold
 * back. A GL context must be current throughout, destruction included.
 */
#include "render/ViewMaskRenderer.h"

namespace render {

namespace {

// z = -1 with w = 1 lies on the near plane, which is depth 0 under the default depth range.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, -1.0, 1.0); }
)";

const char* const kFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

std::unique_ptr<ViewMaskRenderer> ViewMaskRenderer::create(std::string& error) {
  auto shader = ShaderProgram::build("view mask", kVertex, kFragment, error);
  if (!shader) return nullptr;
  return std::unique_ptr<ViewMaskRenderer>(new ViewMaskRenderer(std::move(shader)));
}

ViewMaskRenderer::ViewMaskRenderer(std::unique_ptr<ShaderProgram> shader) : shader_(std::move(shader)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers vbo_ from this call, so draw() binds only the array and upload()
  // may refill the buffer.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(platform::Vec2), nullptr);
  glBindVertexArray(0);
}

ViewMaskRenderer::~ViewMaskRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void ViewMaskRenderer::upload(const std::vector<platform::Vec2>& triangles) {
  count_ = GLsizei(triangles.size());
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
  // GL writes depth only while the test is enabled, hence GL_ALWAYS instead of turning the test
  // off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  shader_->use();
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
  glBindVertexArray(0);
  // The depth function is set to GL_LESS, not to its earlier value; the depth test stays on, and
  // culling and blending stay off.
  glDepthFunc(GL_LESS);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace render
