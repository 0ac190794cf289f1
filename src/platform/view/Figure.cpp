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
  t.field("body", &Figure::body);
  t.field("build", &Figure::build);
  t.field("hair", &Figure::hair);
  t.field("headwear", &Figure::headwear);
  t.field("carrying", &Figure::carrying);
  t.field("vest", &Figure::vest);
  t.field("zombie", &Figure::zombie);
  t.field("marked", &Figure::marked);
})

const AnimationPlayer* Figure::animation() const { return object().getComponent<AnimationPlayer>(); }

}  // namespace platform
