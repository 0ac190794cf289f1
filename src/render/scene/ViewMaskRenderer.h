// Lays ViewMask's triangles into the depth buffer at the near plane, colour
// untouched, so the 3D parts drawn after it fail the depth test there and
// cost the rasteriser no shading; and copies the scaled 3D view through the
// window alone, where a full copy would fill the ring for nothing. Needs a current GL context. Depends on
// ShaderProgram, LazyProgram and Math.
#pragma once

#include "render/gl/GlHeaders.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "render/gl/LazyProgram.h"
#include "render/gl/ShaderProgram.h"

namespace render {

class ViewMaskRenderer {
 public:
  static std::unique_ptr<ViewMaskRenderer> create(std::string& error);
  ~ViewMaskRenderer();

  // The triangles of this frame, in device coordinates of the whole view.
  void upload(const std::vector<platform::Vec2>& triangles);
  bool empty() const { return count_ == 0; }
  // Over the whole view of `viewSize` pixels (the scissor still applies);
  // leaves the viewport as it found it.
  void draw(glm::ivec2 viewSize) const;

  // The window of this frame (ViewMask::window).
  void uploadWindow(const std::vector<platform::Vec2>& triangles);
  bool hasWindow() const { return windowCount_ > 0; }
  // Copies `texture` (the whole 3D view) into the framebuffer bound now,
  // scaled to its viewport (linear filtering when smooth, else nearest
  // texels), inside the window only; through `look` (a program in use, its
  // sampler on unit 0, see ScopeLook) when one is given.
  void copyThroughWindow(GLuint texture, bool smooth, ShaderProgram* look = nullptr) const;

 private:
  ViewMaskRenderer(std::unique_ptr<ShaderProgram> shader, LazyProgram copy);
  static void makeArray(GLuint& vao, GLuint& vbo);
  std::unique_ptr<ShaderProgram> shader_;
  mutable LazyProgram copy_;
  GLuint vao_ = 0, vbo_ = 0, windowVao_ = 0, windowVbo_ = 0;
  GLsizei count_ = 0, windowCount_ = 0;
};

}  // namespace render
