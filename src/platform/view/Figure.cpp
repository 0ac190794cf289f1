#include "platform/view/Figure.h"

#include "platform/anim/AnimationPlayer.h"

namespace platform {

SNIPER_DEFINE_TYPE(Figure, "Figure", [](auto& t) {
  t.field("skinColor", &Figure::skinColor);
  t.field("shirtColor", &Figure::shirtColor);
  t.field("trouserColor", &Figure::trouserColor);
  t.field("hairColor", &Figure::hairColor);
  t.field("height", &Figure::height);
  t.field("armed", &Figure::armed);
  t.field("gunKind", &Figure::gunKind);
})

const AnimationPlayer* Figure::animation() const { return object().getComponent<AnimationPlayer>(); }

}  // namespace platform
