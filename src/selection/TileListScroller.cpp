/*
 * Turns the scroll bar's value into a content offset each update, then switches each row on or off
 * by whether it fits the view at that offset. Without a scroll bar or content it does nothing.
 */
#include "selection/TileListScroller.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiRect.h"

namespace game {

SNIPER_DEFINE_TYPE(TileListScroller, "TileListScroller", [](auto& t) {
  t.field("scrollbar", &TileListScroller::scrollbar);
  t.field("content", &TileListScroller::content);
  t.field("rowHeight", &TileListScroller::rowHeight);
  t.field("viewHeight", &TileListScroller::viewHeight);
})

namespace {
constexpr float kEdgeSlack = 0.5f;  // canvas units, for rounding at the edges
}

float TileListScroller::offsetFor(float value, int rows) const {
  // Ten rows of 100 in a view of 400 travel 600, so value 0.25 gives offset 150. A list shorter
  // than the view stays at 0.
  const float travel = std::max(0.0f, static_cast<float>(rows) * rowHeight - viewHeight);
  return std::clamp(value, 0.0f, 1.0f) * travel;
}

bool TileListScroller::rowVisible(int row, float offset) const {
  const float top = static_cast<float>(row) * rowHeight - offset;
  // At offset 150, rows 2 to 4 show; row 1 starts at -50 and row 5 ends at 450.
  return top >= -kEdgeSlack && top + rowHeight <= viewHeight + kEdgeSlack;
}

void TileListScroller::update() {
  if (!scrollbar || !content) return;
  platform::SceneObject& list = content->object();
  const int rows = static_cast<int>(list.childCount());
  const float offset = offsetFor(scrollbar->value, rows);
  content->position.y = offset;
  for (int i = 0; i < rows; ++i) {
    platform::SceneObject* row = list.child(static_cast<size_t>(i));
    const bool visible = rowVisible(i, offset);
    // Only rows whose state changes are touched.
    if (row->activeSelf() != visible) row->setActive(visible);
  }
}

}  // namespace game
