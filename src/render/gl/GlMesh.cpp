/*
 * Packs a mesh's positions and normals into one buffer, uploads it once with its indices and draws
 * it alone or in copies. Each object owns its GL names, which a move hands over and the destructor
 * deletes, so the GL context must still be current when a mesh is destroyed.
 */
#include "render/gl/GlMesh.h"

#include <utility>
#include <vector>

namespace render {

// Needs a normal for every position, since both are read with the same index. A corner takes six
// floats, 24 bytes, with its normal starting at byte 12.
GlMesh::GlMesh(const MeshData& data) : count_(GLsizei(data.indices.size())) {
  std::vector<float> interleaved;
  interleaved.reserve(data.positions.size() * 6);
  for (size_t i = 0; i < data.positions.size(); ++i) {
    const auto& p = data.positions[i];
    const auto& n = data.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The attribute keeps the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex buffer
  // has to be bound first.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GlMesh::~GlMesh() { release(); }

// The source is left with zero names, so its destructor deletes nothing that now belongs here.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ebo_(std::exchange(other.ebo_, 0)),
      count_(std::exchange(other.count_, 0)) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
  // Without this test, moving a mesh onto itself would delete its own buffers.
  if (this != &other) {
    release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ebo_ = std::exchange(other.ebo_, 0);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

// Leaves count_ alone: the move assignment overwrites it and the destructor has no more use for
// it.
void GlMesh::release() {
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = ebo_ = 0;
}

void GlMesh::draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GlMesh::drawInstanced(int count) const {
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace render
