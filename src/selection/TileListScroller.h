// Moves a vertical list of equal rows under a view by a scroll bar's value
// (0 first rows, 1 last rows) and shows only the rows that fit wholly inside
// the view, so the list never spills over the rest of the screen. The rows
// are the content object's children, laid out from its top edge downwards.
// Depends on the engine core and the UI layout widgets only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Scrollbar;
class UiRect;
}  // namespace platform

namespace game {

class TileListScroller : public platform::Component {
  SNIPER_COMPONENT(TileListScroller)
 public:
  platform::Scrollbar* scrollbar = nullptr;
  platform::UiRect* content = nullptr;
  float rowHeight = 100.0f;
  float viewHeight = 400.0f;

  void update() override;

  // How far the content is moved up for a scroll value, in canvas units.
  float offsetFor(float value, int rows) const;
  // Whether row i (from 0) lies wholly inside the view at that offset.
  bool rowVisible(int row, float offset) const;
};

}  // namespace game
