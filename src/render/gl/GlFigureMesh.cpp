/*
 * Keeps one vertex array and two buffers whose contents are replaced at each non-empty upload and
 * then drawn as indexed triangles. The GL objects are made at the first upload that has indices,
 * so a mesh that stays empty owns none.
 */
#include "render/gl/GlFigureMesh.h"

#include <cstddef>

namespace render {

GlFigureMesh::~GlFigureMesh() {
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlFigureMesh::upload(const FigureBatch& batch) { upload(batch.vertices(), batch.indices()); }

void GlFigureMesh::upload(const std::vector<FigureVertex>& vertices, const std::vector<uint32_t>& indices) {
  // Set before the early return, so an empty upload makes draw skip even though the buffers still
  // hold the earlier figures.
  count_ = GLsizei(indices.size());
  if (count_ == 0) return;
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so binding the array again below also brings back the
    // index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    constexpr GLsizei kStride = sizeof(FigureVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(FigureVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(FigureVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(offsetof(FigureVertex, color)));
  }
  glBindVertexArray(vao_);
  // A fresh store each frame: the driver need not wait for last frame's draw.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(FigureVertex)), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STREAM_DRAW);
  // Unbound so that a later index buffer binding elsewhere cannot replace the one recorded here.
  glBindVertexArray(0);
}

void GlFigureMesh::draw() const {
  if (count_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
