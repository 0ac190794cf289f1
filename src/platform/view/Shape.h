// A solid the renderer draws for props and scenery: a primitive of `kind`
// scaled to `size` (metres, before the object's own scale), centred on the
// object, in `color`, optionally patterned by a procedural `texture` the
// renderer knows by name ("bricks", "asphalt", ...; empty or unknown is
// plain). "plane" lies flat (x by z, size.y ignored); "capsule",
// "cylinder" and "cone" stand along y. An unknown kind draws as a box.
// Depends on the scene core only.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Shape : public Component {
  SNIPER_COMPONENT(Shape)
 public:
  std::string kind = "box";
  Vec3 size{1, 1, 1};
  Vec4 color{0.7f, 0.7f, 0.7f, 1};
  bool castShadows = true;
  std::string texture;
  bool glow = false;  // shines in its own colour, unlit and casting no shadow (lamps, lit signs)

  static bool knownKind(std::string_view kind);
  // The kind to draw: `kind`, or "box" when it is not one of the six.
  std::string_view drawnKind() const;
};

}  // namespace platform
