/*
 * Sorts in place through one comparator that tries ground, variant and distance in turn; each
 * decides only when those before tie.
 */
#include "render/scene/DrawOrder.h"

#include <algorithm>

namespace render {

void DrawOrder::sort(std::vector<OrderedPart>& parts) {
  std::sort(parts.begin(), parts.end(), [](const OrderedPart& a, const OrderedPart& b) {
    const bool groundA = isGround(*a.item), groundB = isGround(*b.item);
    if (groundA != groundB) return groundB;
    if (a.variant != b.variant) return a.variant < b.variant;
    return a.distance < b.distance;
  });
}

}  // namespace render
