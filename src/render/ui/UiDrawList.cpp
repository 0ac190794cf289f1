/*
 * Appends quads and fans to one shared vertex and index array, extending the last batch or opening
 * a new one, so triangles stay in the order they were added.
 */
#include "render/ui/UiDrawList.h"

namespace render {

// Compares with the last batch only: joining an earlier one would draw these triangles beneath
// whatever was added in between.
void UiDrawList::useBatch(const UiTexture& texture, bool opaque) {
  if (batches_.empty() || !(batches_.back().texture == texture) || batches_.back().opaque != opaque)
    batches_.push_back({texture, opaque, uint32_t(indices_.size()), 0});
}

void UiDrawList::addQuad(const platform::Vec2 (&corners)[4], const platform::Vec2 (&uvs)[4],
                         const platform::Vec4& color, const UiTexture& texture) {
  if (color.a <= 0.0f) return;
  useBatch(texture, texture.kind == UiTexture::kWhite && color.a >= 1.0f);
  const auto base = uint32_t(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void UiDrawList::addFan(const std::vector<UiVertex>& fan, const UiTexture& texture) {
  if (fan.size() < 3) return;
  useBatch(texture, false);
  const auto base = uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), fan.begin(), fan.end());
  // A fan of n vertices gives n - 2 triangles: 5 vertices make 3, so 9 indices.
  for (uint32_t i = 1; i + 1 < fan.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  batches_.back().indexCount += uint32_t(fan.size() - 2) * 3;
}

}  // namespace render
