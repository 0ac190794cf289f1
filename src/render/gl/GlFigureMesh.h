// The vertex and index buffers a FigureBatch is drawn from: position,
// normal and a colour per corner, filled anew every frame. Needs a current
// GL context. Depends on OpenGL (GlHeaders.h) and FigureBatch only.
#pragma once

#include "render/gl/GlHeaders.h"

#include <vector>

#include "render/scene/FigureBatch.h"

namespace render {

class GlFigureMesh {
 public:
  GlFigureMesh() = default;
  ~GlFigureMesh();
  GlFigureMesh(const GlFigureMesh&) = delete;
  GlFigureMesh& operator=(const GlFigureMesh&) = delete;

  void upload(const FigureBatch& batch);
  // Any corners of that layout (StaticBatch's cells), uploaded the same way.
  void upload(const std::vector<FigureVertex>& vertices, const std::vector<uint32_t>& indices);
  void draw() const;
  bool empty() const { return count_ == 0; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace render
