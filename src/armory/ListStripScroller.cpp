#include "armory/ListStripScroller.h"

#include "armory/WeaponSelectionSceneNew.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Scrollbar.h"

namespace game {

SNIPER_DEFINE_TYPE(ListStripScroller, "ListStripScroller", [](auto& t) {
  t.field("scrollbar", &ListStripScroller::scrollbar);
  t.field("strip", &ListStripScroller::strip);
  t.field("travel", &ListStripScroller::travel);
  t.field("axis", &ListStripScroller::axis);
  t.field("armory", &ListStripScroller::armory);
})

void ListStripScroller::awake() {
  if (!strip) return;
  home_ = strip->transform().localPosition();
  homeKnown_ = true;
  // In place before the first physics step, or the entry at the strip's
  // home would be the first one the trigger sees.
  if (scrollbar) strip->transform().setLocalPosition(stripPosition(scrollbar->value));
}

platform::Vec3 ListStripScroller::stripPosition(float value) const { return home_ + axis * (travel * value); }

void ListStripScroller::update() {
  if (!strip || !scrollbar || !homeKnown_) return;
  if (armory && armory->buttonPressed) return;
  strip->transform().setLocalPosition(stripPosition(scrollbar->value));
}

}  // namespace game
