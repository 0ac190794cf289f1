/*
 * Registers the label's fields and splits its alignment number into a grid column and row, so 5
 * gives column 2, row 1.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(Text, "Text", [](auto& t) {
  t.field("text", &Text::text);
  t.field("color", &Text::color);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
})

namespace {
// Checked before dividing, since -1 % 3 is -1 in C++, not a column.
bool validAlignment(int a) { return a >= 0 && a <= 8; }
}  // namespace

int Text::alignmentColumn() const { return validAlignment(alignment) ? alignment % 3 : 1; }
int Text::alignmentRow() const { return validAlignment(alignment) ? alignment / 3 : 1; }

}  // namespace platform
