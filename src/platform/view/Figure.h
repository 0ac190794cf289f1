// A person the renderer builds from primitives: head, torso, arms and legs
// of a figure `height` metres tall standing on the object's origin and
// facing its forward, in the given colours, holding a gun of `gunKind`
// when `armed`. Its pose comes from the AnimationPlayer on the same object:
// the renderer reads the current clip's name and time (and the clip it
// fades from) and moves the limbs for that clip ("walk", "run", "idle",
// "shoot", ...); no player, or nothing playing, is a standing pose.
// What the scene leaves open is chosen from the object's name, the same
// on every run, so a crowd varies without each person being dressed by
// hand: a skin or hair colour with alpha 0, a height of 0 and an empty
// body, build, hair, headwear or carrying word.
//   body      "man", "woman"
//   build     "average", "heavy", "slim"
//   hair      "short", "long", "bald"
//   headwear  "none", "cap", "beanie", "helmet", "hardhat", "hat" (brimmed)
//   carrying  "none", "bag", "phone", "briefcase", "backpack", "handbag"
//   outfit    "trousers", "skirt", "dress" (only women are given a skirt or
//             a dress by their name)
// The name also puts some unarmed civilians in an open coat (never a
// marked one, whose shirt stays in view).
// `vest` puts on a soldier's vest, `zombie` torn clothes, grey-green skin
// and arms held forward, and `marked` a red marker over the head that a
// player finds through the scope (it goes with the figure when the object
// is switched off or destroyed). `lookName` stands for the object's name
// in those choices.
// A ragdoll shows the person who fell with `standIn`: when it appears it
// takes the look of the figure standing at its spot (the one it replaces;
// no gun, no marker), hides the shapes of its bodies Pelvis, Pelvis/Chest,
// Pelvis/Chest/Head, Pelvis/Chest/ArmL and ArmR, Pelvis/ThighL, ThighR and
// their ShinL, ShinR, and is drawn laid on those bodies. With no figure
// there it switches itself off and the shapes stay.
// Depends on the scene core, the animation player and Shape only.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class AnimationPlayer;

class Figure : public Component {
  SNIPER_COMPONENT(Figure)
 public:
  Vec4 skinColor{0, 0, 0, 0};  // alpha 0: a skin tone chosen from the name
  Vec4 shirtColor{0.32f, 0.42f, 0.6f, 1};
  Vec4 trouserColor{0.22f, 0.22f, 0.27f, 1};
  Vec4 hairColor{0, 0, 0, 0};  // alpha 0: chosen from the name
  float height = 0;            // metres; 0: about 1.6 to 1.9, from the name
  bool armed = false;
  std::string gunKind;  // "rifle", "pistol", ...; empty: a rifle when armed
  std::string body;
  std::string build;
  std::string hair;
  std::string headwear;
  std::string carrying;
  std::string outfit;
  bool vest = false;
  bool zombie = false;
  bool marked = false;
  std::string lookName;
  bool standIn = false;

  // The ragdoll bodies a stand-in is laid on, in the order pelvis, chest,
  // head, left arm, right arm, left thigh, right thigh, left shin, right shin.
  static constexpr int kStandInBodies = 9;
  static const char* const kStandInPaths[kStandInBodies];

  // The skin tones a skin left open is chosen from, fairest first. Scenes
  // keep clothes away from them: a shirt in skin's own tone reads as a bare
  // back from afar.
  static constexpr int kSkinToneCount = 7;
  static const Vec4 kSkinTones[kSkinToneCount];

  const AnimationPlayer* animation() const;
  void awake() override;

 private:
  void takeLookOf(const Figure& fallen);
};

}  // namespace platform
