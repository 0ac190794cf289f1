// Triangles of the 2D layer, in canvas units (origin lower left, y up),
// grouped into batches that share one texture. Filled by UiPainter, drawn
// by UiRenderer; keeping the two apart lets tests check what would be drawn
// without a GPU. Depends on Math and Font only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "render/text/Font.h"

namespace render {

struct UiVertex {
  platform::Vec2 position;
  platform::Vec2 uv;
  platform::Vec4 color;
};

// What a batch samples: nothing (flat colour), a named sprite or a font atlas.
struct UiTexture {
  enum Kind { kWhite, kSprite, kFont };
  Kind kind = kWhite;
  std::string sprite;
  const BakedFont* font = nullptr;
  bool operator==(const UiTexture&) const = default;
};

// Opaque batches are flat colour with alpha 1 everywhere: drawing them over
// what is below needs no blending, which a software rasteriser pays for on
// every pixel.
struct UiBatch {
  UiTexture texture;
  bool opaque = false;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class UiDrawList {
 public:
  // Corners in order lower left, lower right, upper right, upper left.
  void addQuad(const platform::Vec2 (&corners)[4], const platform::Vec2 (&uvs)[4], const platform::Vec4& color,
               const UiTexture& texture);
  // A fan around the first vertex.
  void addFan(const std::vector<UiVertex>& fan, const UiTexture& texture);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  bool empty() const { return indices_.empty(); }

 private:
  void useBatch(const UiTexture& texture, bool opaque);
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiBatch> batches_;
};

}  // namespace render
