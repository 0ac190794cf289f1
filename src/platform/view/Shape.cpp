/*
 * Registers a drawable solid's settings and settles which primitive is drawn, so that a misspelt
 * kind still shows something.
 */
#include "platform/view/Shape.h"

#include <array>

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Shape, "Shape", [](auto& t) {
  t.field("kind", &Shape::kind);
  t.field("size", &Shape::size);
  t.field("color", &Shape::color);
  t.field("castShadows", &Shape::castShadows);
  t.field("texture", &Shape::texture);
  t.field("glow", &Shape::glow);
})

bool Shape::knownKind(std::string_view k) {
  static constexpr std::array<std::string_view, 6> kKinds{"box", "sphere", "capsule", "cylinder", "plane", "cone"};
  for (std::string_view known : kKinds)
    if (known == k) return true;
  return false;
}

// The view may point into `kind`, so it must not outlive the shape or a change to that string.
std::string_view Shape::drawnKind() const { return knownKind(kind) ? std::string_view(kind) : "box"; }

}  // namespace platform
