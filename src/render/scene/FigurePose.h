// The joint angles of a person, worked out from an animation clip's name
// and time. There are no key frames: each kind of clip is a small formula.
// The clip name is read by the words it contains (case does not matter):
//   "dead", "death", "die"         lying on the back
//   "kneel", "crouch"              on one knee
//   "shoot", "fire", "aim"         rifle at the shoulder, a kick at the start
//   "reload"                       rifle lowered, left hand working
//   "run", "flee", "sprint", "panic"  running cycle
//   "walk", "patrol"               walking cycle
//   "talk", "phone", "call"        gesturing (a hand at the ear for "phone")
//   "work", "repair", "dig", "hammer"  arms working in front
//   "hands", "surrender", "hostage"    hands up
//   "sit"                          sitting
//   "shamble"                      a zombie's limping walk, arms out
//   anything else, "idle"          standing: breathing, shifting the weight
//                                  from foot to foot and looking round
// "rifle" in the name, or an armed figure, holds a rifle across the chest
// in the standing, walking and running poses. A figure with a phone reads
// it while standing and holds it to the ear while talking. A cycle (walk, run) makes one
// full stride per loop of the clip, so the clip length sets the pace.
// `habit` tells people apart who play the same clip: standing, one smokes,
// one folds the arms, one puts the hands on the hips (with a phone: one
// texts, one calls); shooting, one kneels to aim. Any whole number will do.
// Angles are degrees; "swing" is forward of straight down. Depends on nothing.
#pragma once

#include <string_view>

namespace render {

struct FigurePose {
  enum Side { kLeft = 0, kRight = 1 };

  float hipSwing[2] = {0, 0};        // thigh forward
  float knee[2] = {0, 0};            // shin folded back
  float shoulderSwing[2] = {0, 0};   // arm forward
  float shoulderSpread[2] = {8, 8};  // arm out to its side (negative: across the body)
  float elbow[2] = {8, 8};           // forearm folded forward
  float shoulderTwist[2] = {0, 0};   // upper arm turned so the forearm folds towards the body's middle
  float spineLean = 0;               // torso forward
  float spineTwist = 0;              // torso turned (yaw)
  float spineRoll = 0;               // torso leaning to its right
  float hipShift = 0;                // share of the height the hips move to the right
  float headRoll = 0;                // head tilted to its right
  float headPitch = 0;               // looking down
  float headYaw = 0;
  float pelvisDrop = 0;  // share of the figure's height the hips sink
  float bob = 0;         // share of the height the body rises
  float lying = 0;       // 0 upright .. 1 flat on the back
  float gunAim = 0;      // 0 rifle across the chest .. 1 at the shoulder
  bool holdsRifle = false;
  bool smoking = false;  // a cigarette in the right hand

  enum Habit { kLookRound = 0, kSmoke, kArmsFolded, kHandsOnHips, kHabits };

  static FigurePose forClip(std::string_view clip, float seconds, float normalizedTime, bool armed,
                            bool phone = false, int habit = 0);
  // Straight between two poses: weight 0 is a, 1 is b.
  static FigurePose blend(const FigurePose& a, const FigurePose& b, float weight);
};

}  // namespace render
