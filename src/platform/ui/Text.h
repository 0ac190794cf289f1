// A text label of the 2D layer. The renderer draws `text` (with its inline
// colour mark-up, see RichText) in `color` at `fontSize`, placed inside the
// object's UiRect by `alignment`. Depends on the scene core only.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class Text : public Component {
  SNIPER_COMPONENT(Text)
 public:
  std::string text;
  Vec4 color{1, 1, 1, 1};
  int fontSize = 24;
  // A 3x3 grid read row by row from the top: 0 upper left, 1 upper centre,
  // 2 upper right, 3 middle left, 4 centre, ... 8 lower right.
  int alignment = 4;

  // Column 0..2 (left, centre, right) and row 0..2 (top, middle, bottom);
  // out-of-range alignments read as centred.
  int alignmentColumn() const;
  int alignmentRow() const;
};

}  // namespace platform
