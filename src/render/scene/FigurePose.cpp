/*
 * Turns a clip name and its time into joint angles by formula. The name is lower-cased and sorted
 * into one kind by the words inside it, and a switch on that kind fills a default pose. Small
 * helpers set the rifle grips and the leg cycle, and since they write into the same pose, a later
 * write replaces an earlier one. Nothing is kept between calls, so the same arguments give the
 * same pose, and two results can be mixed joint by joint.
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

enum class Kind { kIdle, kDead, kKneel, kShoot, kReload, kRun, kWalk, kTalk, kWork, kHandsUp, kSit };

// Matches anywhere inside the name, not on whole words. The name must already be lower case, as
// the words are.
bool has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return name.find(w) != std::string::npos; });
}

// The first matching row wins, so row order matters: "walk_talk" is a walk, because that row
// stands above the talk row. An empty name falls through to idle.
Kind kindOf(const std::string& name) {
  if (has(name, {"dead", "death", "die"})) return Kind::kDead;
  if (has(name, {"shoot", "fire", "aim"})) return Kind::kShoot;
  if (has(name, {"kneel", "crouch"})) return Kind::kKneel;
  if (has(name, {"reload"})) return Kind::kReload;
  if (has(name, {"run", "flee", "sprint", "panic"})) return Kind::kRun;
  if (has(name, {"walk", "patrol"})) return Kind::kWalk;
  if (has(name, {"talk", "phone", "call"})) return Kind::kTalk;
  if (has(name, {"work", "repair", "dig", "hammer"})) return Kind::kWork;
  if (has(name, {"hands", "surrender", "hostage"})) return Kind::kHandsUp;
  if (has(name, {"sit"})) return Kind::kSit;
  return Kind::kIdle;
}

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

// A kick of 1 tips the spine from 4 degrees forward to 4 back, and 0 leaves it settled. The legs
// are left alone, so callers set them separately.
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

// One turn of phase is a full stride. The legs swing oppositely and each arm opposes the leg on
// its own side. The bob peaks twice a stride, as the legs pass, and is zero when they are widest
// apart.
void gait(FigurePose& p, float phase, float stride, float kneeLift, float armSwing, float lean, float bob) {
  const float s = std::sin(phase);
  p.hipSwing[FigurePose::kLeft] = stride * s;
  p.hipSwing[FigurePose::kRight] = -stride * s;
  // The knee folds as the leg swings through, behind the body.
  p.knee[FigurePose::kLeft] = kneeLift * std::max(0.0f, std::sin(phase + 1.2f)) + 5;
  // Half a turn behind the left knee. The sum stays between 5 and kneeLift + 5, so a walk bends
  // the knee 5 to 40 degrees and never backwards.
  p.knee[FigurePose::kRight] = kneeLift * std::max(0.0f, std::sin(phase + 1.2f + kTwoPi / 2)) + 5;
  p.shoulderSwing[FigurePose::kLeft] = -armSwing * s;
  p.shoulderSwing[FigurePose::kRight] = armSwing * s;
  p.elbow[FigurePose::kLeft] = p.elbow[FigurePose::kRight] = armSwing * 0.6f + 10;
  p.spineLean = lean;
  p.spineTwist = -4 * s;
  p.bob = bob * std::abs(std::cos(phase));
}

}  // namespace

FigurePose FigurePose::forClip(std::string_view clip, float seconds, float normalizedTime, bool armed, bool phone) {
  std::string name(clip);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const Kind kind = kindOf(name);
  const bool rifle = armed || has(name, {"rifle", "gun"});
  // Phase follows the clip's loop, while breath and the talking gestures follow seconds and so
  // ignore clip length.
  const float phase = normalizedTime * kTwoPi;
  const float breath = std::sin(seconds * 1.6f);

  FigurePose p;
  switch (kind) {
    case Kind::kDead:
      p.lying = 1;
      p.shoulderSpread[kLeft] = p.shoulderSpread[kRight] = 60;
      p.knee[kLeft] = 15;
      p.hipSwing[kRight] = 10;
      break;
    case Kind::kKneel:
      p.pelvisDrop = 0.23f;
      p.hipSwing[kRight] = 90;
      // With the thigh level, a right-angle knee brings this shin upright; the other shin lies
      // back, about level.
      p.knee[kRight] = 90;
      p.hipSwing[kLeft] = -5;
      p.knee[kLeft] = 95;
      if (rifle) aimRifle(p, 0);
      if (has(name, {"shoot", "fire", "aim"})) aimRifle(p, std::max(0.0f, 1 - normalizedTime * 6));
      break;
    case Kind::kShoot:
      // The kick fades to nothing over the first sixth of the clip: time 0 gives 1, 0.05 gives
      // 0.7.
      aimRifle(p, std::max(0.0f, 1 - normalizedTime * 6));
      p.hipSwing[kLeft] = 12;
      p.hipSwing[kRight] = -8;
      break;
    case Kind::kReload:
      carryRifle(p);
      // Must follow carryRifle, which sets this arm too. Doubling the phase gives two strokes a
      // loop, between 25 and 65 degrees.
      p.shoulderSwing[kLeft] = 45 + 20 * std::sin(phase * 2);
      p.elbow[kLeft] = 100;
      p.headPitch = 20;
      break;
    case Kind::kRun:
      gait(p, phase, 40, 80, 45, 12, 0.025f);
      // After gait, so the grip replaces the arm swing while legs, lean and bob stay.
      if (rifle) carryRifle(p);
      break;
    case Kind::kWalk:
      gait(p, phase, 22, 35, 18, 2, 0.012f);
      if (rifle) carryRifle(p);
      break;
    case Kind::kTalk:
      p.shoulderSwing[kRight] = 30 + 15 * std::sin(seconds * 2.3f);
      p.elbow[kRight] = 60 + 20 * std::sin(seconds * 3.1f);
      p.shoulderSwing[kLeft] = 15 + 10 * std::sin(seconds * 1.7f + 1);
      p.elbow[kLeft] = 40;
      p.headYaw = 10 * std::sin(seconds * 0.9f);
      if (phone || has(name, {"phone"})) {
        p.shoulderSwing[kRight] = 20;
        p.shoulderSpread[kRight] = 35;
        p.elbow[kRight] = 150;
        p.headPitch = 5;
      }
      break;
    case Kind::kWork: {
      // Clamping rests the arms for half the loop, and squaring sharpens the stroke. At the peak
      // the shoulders reach 90 degrees and the elbows open to 20.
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
      p.shoulderSwing[kLeft] = 2 * breath;
      p.shoulderSwing[kRight] = -2 * breath;
      p.spineLean = 1 + breath;
      p.headYaw = 6 * std::sin(seconds * 0.37f);
      p.bob = 0.002f * breath;
      // The rifle is tested first, so an armed figure with a phone keeps its hands on the rifle.
      if (rifle) {
        carryRifle(p);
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

// A field added to the pose must be mixed here too, or blended poses fall back to its default.
// Spread 8 to 60 at weight 0.25 gives 21.
FigurePose FigurePose::blend(const FigurePose& a, const FigurePose& b, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  auto mix = [w](float x, float y) { return x + (y - x) * w; };
  FigurePose p;
  for (int s = 0; s < 2; ++s) {
    p.hipSwing[s] = mix(a.hipSwing[s], b.hipSwing[s]);
    p.knee[s] = mix(a.knee[s], b.knee[s]);
    p.shoulderSwing[s] = mix(a.shoulderSwing[s], b.shoulderSwing[s]);
    p.shoulderSpread[s] = mix(a.shoulderSpread[s], b.shoulderSpread[s]);
    p.elbow[s] = mix(a.elbow[s], b.elbow[s]);
  }
  p.spineLean = mix(a.spineLean, b.spineLean);
  p.spineTwist = mix(a.spineTwist, b.spineTwist);
  p.headPitch = mix(a.headPitch, b.headPitch);
  p.headYaw = mix(a.headYaw, b.headYaw);
  p.pelvisDrop = mix(a.pelvisDrop, b.pelvisDrop);
  p.bob = mix(a.bob, b.bob);
  p.lying = mix(a.lying, b.lying);
  p.gunAim = mix(a.gunAim, b.gunAim);
  // A flag has no halfway value, so it switches at the midpoint; exactly 0.5 takes b.
  p.holdsRifle = w < 0.5f ? a.holdsRifle : b.holdsRifle;
  return p;
}

}  // namespace render
