// A mesh uploaded to the GPU: interleaved position and normal, 32-bit
// indices, one vertex array object. Needs a current GL context.
// Depends on OpenGL (GlHeaders.h) and MeshData only.
#pragma once

#include "render/gl/GlHeaders.h"

#include "render/scene/MeshData.h"

namespace render {

class GlMesh {
 public:
  GlMesh() = default;
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(GlMesh&& other) noexcept;
  GlMesh& operator=(GlMesh&& other) noexcept;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void draw() const;
  // Several copies in one call; the caller has set up the per-copy attributes.
  void drawInstanced(int count) const;
  GLuint vertexArray() const { return vao_; }
  GLsizei indexCount() const { return count_; }

 private:
  void release();
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace render
