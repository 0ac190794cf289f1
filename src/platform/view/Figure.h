// A person the renderer builds from primitives: head, torso, arms and legs
// of a figure `height` metres tall standing on the object's origin and
// facing its forward, in the given colours, holding a gun of `gunKind`
// when `armed`. Its pose comes from the AnimationPlayer on the same object:
// the renderer reads the current clip's name and time (and the clip it
// fades from) and moves the limbs for that clip ("walk", "run", "idle",
// "shoot", ...); no player, or nothing playing, is a standing pose.
// Depends on the scene core and the animation player only.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/reflect/TypeInfo.h"

namespace platform {

class AnimationPlayer;

class Figure : public Component {
  SNIPER_COMPONENT(Figure)
 public:
  Vec4 skinColor{0.87f, 0.71f, 0.58f, 1};
  Vec4 shirtColor{0.32f, 0.42f, 0.6f, 1};
  Vec4 trouserColor{0.22f, 0.22f, 0.27f, 1};
  Vec4 hairColor{0.16f, 0.11f, 0.07f, 1};
  float height = 1.8f;
  bool armed = false;
  std::string gunKind;  // "rifle", "pistol", ...; empty: a rifle when armed

  const AnimationPlayer* animation() const;
};

}  // namespace platform
