// Moves a strip of 3D list entries with a 2D scroll bar: the strip's local
// position is its starting position plus `axis` × `travel` × the bar's value,
// every frame, so scrolling slides the entries through a fixed trigger box.
// While `armory` glides its own list to a pressed rifle, the strip waits and
// then jumps, so the entries passed on the way do not steal the choice.
// Depends on the engine core, the scroll bar and the armory screen.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Scrollbar;
}

namespace game {

class WeaponSelectionSceneNew;

class ListStripScroller : public platform::Component {
  SNIPER_COMPONENT(ListStripScroller)
 public:
  platform::Scrollbar* scrollbar = nullptr;
  platform::SceneObject* strip = nullptr;
  float travel = 1.0f;  // metres for the whole scroll range
  platform::Vec3 axis{1.0f, 0.0f, 0.0f};
  WeaponSelectionSceneNew* armory = nullptr;  // optional

  void awake() override;
  void update() override;

  // Where the strip stands for a scroll value.
  platform::Vec3 stripPosition(float value) const;

 private:
  platform::Vec3 home_{0.0f};
  bool homeKnown_ = false;
};

}  // namespace game
