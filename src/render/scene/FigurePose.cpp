/*
 * Turns a clip name, two clocks and a few flags into joint angles by formula, keeping no state
 * between calls. forClip lower-cases the name, has kindOf sort it into one kind, then fills a
 * fresh pose through the helpers for that kind. The helpers overwrite the same fields, so their
 * order matters: legs and body first, then whatever takes over the arms. Cycles run on
 * normalizedTime, while breathing, glances and gestures run on seconds and so do not restart with
 * the clip. blend mixes two finished poses field by field.
 */
#include "render/scene/FigurePose.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace render {

namespace {

constexpr float kTwoPi = 6.28318530718f;

enum class Kind { kIdle, kDead, kKneel, kShoot, kReload, kRun, kWalk, kShamble, kTalk, kWork, kHandsUp, kSit };

// Matches plain substrings and is case-sensitive, so the name must already be in lower case.
bool has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return name.find(w) != std::string::npos; });
}

// The first match wins, so the order of the tests ranks the words: "kneel_shoot" is kShoot, not
// kKneel, and "shamble_walk" is kShamble, not kWalk. A name with none of the words, or an empty
// one, is kIdle.
Kind kindOf(const std::string& name) {
  if (has(name, {"dead", "death", "die"})) return Kind::kDead;
  if (has(name, {"shoot", "fire", "aim"})) return Kind::kShoot;
  if (has(name, {"kneel", "crouch"})) return Kind::kKneel;
  if (has(name, {"reload"})) return Kind::kReload;
  if (has(name, {"shamble"})) return Kind::kShamble;
  if (has(name, {"run", "flee", "sprint", "panic"})) return Kind::kRun;
  if (has(name, {"walk", "patrol"})) return Kind::kWalk;
  if (has(name, {"talk", "phone", "call"})) return Kind::kTalk;
  if (has(name, {"work", "repair", "dig", "hammer"})) return Kind::kWork;
  if (has(name, {"hands", "surrender", "hostage"})) return Kind::kHandsUp;
  if (has(name, {"sit"})) return Kind::kSit;
  return Kind::kIdle;
}

// Sets swing, elbow and spread of both arms, so it must come after anything that swings them, such
// as gait, and before any change to a single arm, as in the reload.
void carryRifle(FigurePose& p) {
  p.holdsRifle = true;
  p.gunAim = 0;
  p.shoulderSwing[FigurePose::kRight] = 25;
  p.elbow[FigurePose::kRight] = 75;
  p.shoulderSpread[FigurePose::kRight] = 10;
  p.shoulderSwing[FigurePose::kLeft] = 35;
  p.elbow[FigurePose::kLeft] = 85;
  p.shoulderSpread[FigurePose::kLeft] = -15;
}

// A kick of 1 rocks the torso back to 4 - 8 = -4 degrees, and 0 leaves it leaning 4 forward. It
// sets spineLean outright, so an extra lean has to be added afterwards.
void aimRifle(FigurePose& p, float kick) {
  p.holdsRifle = true;
  p.gunAim = 1;
  p.shoulderSwing[FigurePose::kRight] = 70;
  p.elbow[FigurePose::kRight] = 70;
  p.shoulderSpread[FigurePose::kRight] = 25;
  p.shoulderSwing[FigurePose::kLeft] = 85;
  p.elbow[FigurePose::kLeft] = 25;
  p.shoulderSpread[FigurePose::kLeft] = -20;
  p.spineLean = 4 - 8 * kick;
  p.spineTwist = 10;
  p.headPitch = 4;
}

// One turn of phase is a full stride, with the right leg half a turn behind the left. Each arm
// swings against the leg on its own side: at a quarter turn s is 1, the left thigh is fully
// forward and the left arm fully back.
void gait(FigurePose& p, float phase, float stride, float kneeLift, float armSwing, float lean, float bob) {
  const float s = std::sin(phase);
  p.hipSwing[FigurePose::kLeft] = stride * s;
  p.hipSwing[FigurePose::kRight] = -stride * s;
  // The knee folds as the leg swings through, behind the body.
  p.knee[FigurePose::kLeft] = kneeLift * std::max(0.0f, std::sin(phase + 1.2f)) + 5;
  p.knee[FigurePose::kRight] = kneeLift * std::max(0.0f, std::sin(phase + 1.2f + kTwoPi / 2)) + 5;
  p.shoulderSwing[FigurePose::kLeft] = -armSwing * s;
  p.shoulderSwing[FigurePose::kRight] = armSwing * s;
  // The forearm swings further than the upper arm on the way forward.
  p.elbow[FigurePose::kLeft] = armSwing * (0.5f + 0.4f * std::max(0.0f, -s)) + 10;
  p.elbow[FigurePose::kRight] = armSwing * (0.5f + 0.4f * std::max(0.0f, s)) + 10;
  p.spineLean = lean;
  p.spineTwist = -6 * s;
  // The hips ride over the foot on the ground.
  p.hipShift = 0.006f * s;
  p.spineRoll = -1.5f * s;
  // The absolute value gives two rises per stride, one per step: highest as the legs pass each
  // other, zero when they are furthest apart.
  p.bob = bob * std::abs(std::cos(phase));
}

// A zombie's walk: the right leg stiff and dragged, the body lurching over
// the left, the head hanging to one side.
void shamble(FigurePose& p, float phase) {
  // One sine drives both sides unevenly: the left thigh goes from -16 to 24 degrees, the right
  // only from -11 to 7. The body rises once per loop, not twice as in gait.
  const float s = std::sin(phase);
  p.hipSwing[FigurePose::kLeft] = 20 * s + 4;
  p.hipSwing[FigurePose::kRight] = -9 * s - 2;
  p.knee[FigurePose::kLeft] = 38 * std::max(0.0f, std::sin(phase + 1.2f)) + 8;
  p.knee[FigurePose::kRight] = 6 + 4 * std::max(0.0f, -s);
  p.spineLean = 16;
  p.spineRoll = 7 * s - 3;
  p.spineTwist = -8 * s;
  p.hipShift = 0.012f * s;
  p.headRoll = 16 + 5 * s;
  p.bob = 0.008f + 0.014f * std::max(0.0f, s);
}

// Weight on one foot, then the other; the free knee eases.
void shiftWeight(FigurePose& p, float seconds) {
  // One full shift takes about 15 seconds. A positive w moves the hips right and bends the left
  // knee, up to 12 degrees; a negative w does the reverse.
  const float w = std::sin(seconds * 0.42f);
  p.hipShift = 0.012f * w;
  p.spineRoll = -2.5f * w;
  p.headRoll = 1.5f * w;
  p.knee[FigurePose::kLeft] = 2 + 10 * std::max(0.0f, w);
  p.hipSwing[FigurePose::kLeft] = 4 * std::max(0.0f, w);
  p.knee[FigurePose::kRight] = 2 + 10 * std::max(0.0f, -w);
  p.hipSwing[FigurePose::kRight] = 4 * std::max(0.0f, -w);
}

// A long look to one side, a while ahead, then to the other.
float lookRound(float seconds) {
  const float l = std::sin(seconds * 0.33f);
  // Squaring while keeping the sign flattens the curve around straight ahead: at l = 0.5 the head
  // turns 10.5 degrees, not 21. The limit is 42 either way.
  return 42 * l * std::abs(l);
}

void foldArms(FigurePose& p) {
  for (int side : {FigurePose::kLeft, FigurePose::kRight}) {
    p.shoulderSwing[side] = 28;
    p.shoulderSpread[side] = 4;
    p.shoulderTwist[side] = 80;
    p.elbow[side] = 100;
  }
  p.shoulderSwing[FigurePose::kLeft] = 22;  // one forearm over the other
}

void handsOnHips(FigurePose& p) {
  for (int side : {FigurePose::kLeft, FigurePose::kRight}) {
    p.shoulderSwing[side] = -12;
    p.shoulderSpread[side] = 38;
    p.shoulderTwist[side] = 90;
    p.elbow[side] = 95;
  }
}

// A draw on the cigarette every seven seconds or so; between them the hand
// hangs by the hip.
void smoke(FigurePose& p, float seconds) {
  const float t = std::fmod(seconds, 7.0f);
  // A ramp up, a hold and a ramp down: the hand starts at 0.5 s, is at the mouth from 0.9 to 2.2 s
  // and is down again at 2.6 s, staying there for the rest of the seven.
  const float up = std::clamp(std::min(t - 0.5f, 2.6f - t) * 2.5f, 0.0f, 1.0f);
  p.smoking = true;
  p.shoulderSwing[FigurePose::kRight] = 12 + 48 * up;
  p.shoulderSpread[FigurePose::kRight] = 10 - 50 * up;
  p.shoulderTwist[FigurePose::kRight] = 70 * up;
  p.elbow[FigurePose::kRight] = 35 + 80 * up;
  // Subtracted from the pitch already set, so the head tips back by up to 6 degrees from where it
  // was.
  p.headPitch -= 6 * up;
}

// The phone at the right ear, the elbow up.
void phoneAtEar(FigurePose& p) {
  p.shoulderSwing[FigurePose::kRight] = 100;
  p.shoulderSpread[FigurePose::kRight] = 45;
  p.shoulderTwist[FigurePose::kRight] = -30;
  p.elbow[FigurePose::kRight] = 135;
}

// The right foot is planted with its shin upright; the left thigh hangs down and its shin lies
// back along the ground. Only the legs and the pelvis are touched, so it combines with aimRifle in
// either order.
void kneelLegs(FigurePose& p) {
  p.pelvisDrop = 0.23f;
  p.hipSwing[FigurePose::kRight] = 90;
  p.knee[FigurePose::kRight] = 90;
  p.hipSwing[FigurePose::kLeft] = -5;
  p.knee[FigurePose::kLeft] = 95;
}

}  // namespace

FigurePose FigurePose::forClip(std::string_view clip, float seconds, float normalizedTime, bool armed, bool phone,
                               int habit) {
  // The remainder of a negative number is negative in C++, so without this -3 % 2 would be -1 and
  // miss the odd habits.
  habit = std::abs(habit);
  std::string name(clip);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const Kind kind = kindOf(name);
  const bool rifle = armed || has(name, {"rifle", "gun"});
  const float phase = normalizedTime * kTwoPi;
  const float breath = std::sin(seconds * 1.6f);

  // Starts from the default pose; a field that the chosen case leaves alone keeps its default.
  FigurePose p;
  switch (kind) {
    case Kind::kDead:
      p.lying = 1;
      p.shoulderSpread[kLeft] = p.shoulderSpread[kRight] = 60;
      p.knee[kLeft] = 15;
      p.hipSwing[kRight] = 10;
      break;
    case Kind::kKneel:
      kneelLegs(p);
      if (rifle) aimRifle(p, 0);
      if (has(name, {"shoot", "fire", "aim"})) aimRifle(p, std::max(0.0f, 1 - normalizedTime * 6));
      break;
    case Kind::kShoot:
      // The kick is full at the start of the loop and gone after a sixth of it; at a twelfth it is
      // 0.5 and the torso is upright.
      aimRifle(p, std::max(0.0f, 1 - normalizedTime * 6));
      if (habit % 2 == 1) {  // down on one knee to aim
        kneelLegs(p);
        // Added after aimRifle has set the lean, so it goes from 0 at the kick to 8 degrees at
        // rest.
        p.spineLean += 4;
      } else {  // feet apart, the left forward
        p.hipSwing[kLeft] = 14;
        p.knee[kLeft] = 10;
        p.hipSwing[kRight] = -10;
      }
      break;
    case Kind::kReload:
      carryRifle(p);
      // Overrides the left arm that carryRifle has just placed. The doubled phase gives two
      // strokes per loop, between 25 and 65 degrees.
      p.shoulderSwing[kLeft] = 45 + 20 * std::sin(phase * 2);
      p.elbow[kLeft] = 100;
      p.headPitch = 20;
      break;
    case Kind::kRun:
      gait(p, phase, 42, 85, 48, 14, 0.028f);
      // Arms pumping, bent at a right angle.
      p.elbow[kLeft] = p.elbow[kRight] = 85;
      // Comes last so that the rifle hold replaces the pumping arms; legs and torso keep running.
      if (rifle) carryRifle(p);
      break;
    case Kind::kWalk:
      gait(p, phase, 25, 40, 26, 3, 0.014f);
      if (rifle) {
        carryRifle(p);
        p.headYaw = 0.5f * lookRound(seconds);
      }
      break;
    case Kind::kShamble:
      shamble(p, phase);
      break;
    case Kind::kTalk:
      p.shoulderSwing[kRight] = 30 + 15 * std::sin(seconds * 2.3f);
      p.elbow[kRight] = 60 + 20 * std::sin(seconds * 3.1f);
      p.shoulderSwing[kLeft] = 15 + 10 * std::sin(seconds * 1.7f + 1);
      p.elbow[kLeft] = 40;
      p.headYaw = 10 * std::sin(seconds * 0.9f);
      // Replaces only the right arm's gesture; the left hand goes on moving as the figure talks.
      if (phone || has(name, {"phone", "call"})) {
        phoneAtEar(p);
        p.headPitch = 5;
      }
      break;
    case Kind::kWork: {
      // The sine's negative half becomes a rest, so there is one blow per loop in its first half.
      // Squaring eases the start: a sine of 0.5 gives only 0.25.
      const float hit = std::pow(std::max(0.0f, std::sin(phase)), 2.0f);
      p.shoulderSwing[kLeft] = p.shoulderSwing[kRight] = 40 + 50 * hit;
      p.elbow[kLeft] = p.elbow[kRight] = 50 - 30 * hit;
      p.spineLean = 15 + 10 * hit;
      p.headPitch = 25;
      break;
    }
    case Kind::kHandsUp:
      p.shoulderSwing[kLeft] = p.shoulderSwing[kRight] = 10;
      p.shoulderSpread[kLeft] = p.shoulderSpread[kRight] = 150;
      p.elbow[kLeft] = p.elbow[kRight] = 30;
      p.headPitch = 10 + 3 * breath;
      break;
    case Kind::kSit:
      p.pelvisDrop = 0.2f;
      p.hipSwing[kLeft] = p.hipSwing[kRight] = 90;
      p.knee[kLeft] = p.knee[kRight] = 90;
      p.shoulderSwing[kLeft] = p.shoulderSwing[kRight] = 30;
      p.elbow[kLeft] = p.elbow[kRight] = 40;
      break;
    case Kind::kIdle:
      shiftWeight(p, seconds);
      p.shoulderSwing[kLeft] = 2 * breath;
      p.shoulderSwing[kRight] = -2 * breath;
      p.spineLean = 1 + breath;
      p.headYaw = lookRound(seconds);
      p.bob = 0.002f * breath;
      // The rifle comes before the phone and the habits. Without a phone the habit counts modulo
      // 4, with one only odd or even: habit 5 smokes, but with a phone it calls. Habit 0 without a
      // phone matches no branch and keeps the breathing arms.
      if (rifle) {
        carryRifle(p);
      } else if (phone && habit % 2 == 1) {  // a call
        phoneAtEar(p);
        p.shoulderSwing[kLeft] = 10;
        p.headYaw *= 0.3f;
        p.headRoll = 8;
      } else if (!phone && habit % kHabits == kSmoke) {
        smoke(p, seconds);
      } else if (!phone && habit % kHabits == kArmsFolded) {
        foldArms(p);
      } else if (!phone && habit % kHabits == kHandsOnHips) {
        handsOnHips(p);
      } else if (phone) {  // both hands on the phone, head bent over it
        p.shoulderSwing[kRight] = 28;
        p.elbow[kRight] = 105;
        p.shoulderSpread[kRight] = -8;
        p.shoulderSwing[kLeft] = 24;
        p.elbow[kLeft] = 100;
        p.shoulderSpread[kLeft] = -14;
        p.headPitch = 24;
        p.headYaw = 0;
      }
      break;
  }
  return p;
}

// Weights outside 0 to 1 are clamped, so a pose is never carried past either end. Angles are mixed
// as plain numbers, with no wrapping at 360.
FigurePose FigurePose::blend(const FigurePose& a, const FigurePose& b, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  auto mix = [w](float x, float y) { return x + (y - x) * w; };
  // Each field has to be copied below by hand; one added to the struct but not here would fall
  // back to its default during a blend.
  FigurePose p;
  for (int s = 0; s < 2; ++s) {
    p.hipSwing[s] = mix(a.hipSwing[s], b.hipSwing[s]);
    p.knee[s] = mix(a.knee[s], b.knee[s]);
    p.shoulderSwing[s] = mix(a.shoulderSwing[s], b.shoulderSwing[s]);
    p.shoulderSpread[s] = mix(a.shoulderSpread[s], b.shoulderSpread[s]);
    p.elbow[s] = mix(a.elbow[s], b.elbow[s]);
    p.shoulderTwist[s] = mix(a.shoulderTwist[s], b.shoulderTwist[s]);
  }
  p.spineRoll = mix(a.spineRoll, b.spineRoll);
  p.hipShift = mix(a.hipShift, b.hipShift);
  p.headRoll = mix(a.headRoll, b.headRoll);
  // A flag has no halfway value, so it switches at the middle; a weight of exactly 0.5 already
  // takes b's.
  p.smoking = w < 0.5f ? a.smoking : b.smoking;
  p.spineLean = mix(a.spineLean, b.spineLean);
  p.spineTwist = mix(a.spineTwist, b.spineTwist);
  p.headPitch = mix(a.headPitch, b.headPitch);
  p.headYaw = mix(a.headYaw, b.headYaw);
  p.pelvisDrop = mix(a.pelvisDrop, b.pelvisDrop);
  p.bob = mix(a.bob, b.bob);
  p.lying = mix(a.lying, b.lying);
  p.gunAim = mix(a.gunAim, b.gunAim);
  p.holdsRifle = w < 0.5f ? a.holdsRifle : b.holdsRifle;
  return p;
}

}  // namespace render
