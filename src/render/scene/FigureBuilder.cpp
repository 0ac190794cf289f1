#include "render/scene/FigureBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/view/Figure.h"

namespace render {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

namespace {

const Vec4 kEyeWhite{0.93f, 0.92f, 0.88f, 1};
const Vec4 kEyeColor{0.08f, 0.06f, 0.05f, 1};
const Vec4 kLips{0.5f, 0.16f, 0.15f, 1};
const Vec4 kShoeColor{0.12f, 0.1f, 0.09f, 1};
const Vec4 kGunMetal{0.13f, 0.14f, 0.15f, 1};
const Vec4 kGunWood{0.36f, 0.22f, 0.12f, 1};
const Vec4 kHelmet{0.26f, 0.29f, 0.19f, 1};
const Vec4 kVest{0.19f, 0.21f, 0.14f, 1};
const Vec4 kPouch{0.25f, 0.27f, 0.18f, 1};
const Vec4 kBelt{0.09f, 0.08f, 0.07f, 1};
const Vec4 kPhone{0.06f, 0.06f, 0.08f, 1};
const Vec4 kBlood{0.38f, 0.06f, 0.05f, 1};
const Vec4 kZombieSkin{0.7f, 0.74f, 0.64f, 1};  // pale, a little green
const Vec4 kZombieEye{0.85f, 0.82f, 0.55f, 1};
const Vec4 kZombieSocket{0.3f, 0.22f, 0.22f, 1};
const Vec4 kPack{0.22f, 0.24f, 0.16f, 1};
const Vec4 kBoot{0.07f, 0.065f, 0.06f, 1};
const Vec4 kCigarette{0.95f, 0.94f, 0.9f, 1};
const Vec4 kEmber{1.0f, 0.45f, 0.1f, 1};
const Vec4 kMarker{1.0f, 0.12f, 0.06f, 1};

// Hair, hat and bag colours the name chooses from (skin: Figure::kSkinTones).
const auto& kSkins = platform::Figure::kSkinTones;
const Vec4 kHairs[] = {{0.07f, 0.06f, 0.05f, 1}, {0.18f, 0.11f, 0.07f, 1}, {0.33f, 0.2f, 0.11f, 1},
                       {0.72f, 0.57f, 0.32f, 1}, {0.48f, 0.19f, 0.08f, 1}, {0.55f, 0.54f, 0.52f, 1}};
const Vec4 kHats[] = {{0.7f, 0.12f, 0.1f, 1}, {0.12f, 0.16f, 0.32f, 1}, {0.85f, 0.85f, 0.82f, 1},
                      {0.15f, 0.15f, 0.15f, 1}, {0.2f, 0.4f, 0.25f, 1},  {0.85f, 0.6f, 0.1f, 1}};
const Vec4 kHardHats[] = {{0.95f, 0.75f, 0.1f, 1}, {0.92f, 0.92f, 0.9f, 1}, {0.95f, 0.45f, 0.1f, 1}};
const Vec4 kKits[] = {{0.35f, 0.22f, 0.12f, 1}, {0.1f, 0.09f, 0.08f, 1}, {0.5f, 0.38f, 0.25f, 1},
                      {0.25f, 0.1f, 0.12f, 1}};
// Backpacks and handbags are bright, so they tell a civilian from a soldier's pack.
const Vec4 kBrightKits[] = {{0.75f, 0.15f, 0.12f, 1}, {0.15f, 0.35f, 0.75f, 1}, {0.9f, 0.7f, 0.12f, 1},
                            {0.85f, 0.45f, 0.6f, 1},  {0.1f, 0.55f, 0.5f, 1},   {0.92f, 0.9f, 0.85f, 1}};
// Coats: none olive or green, so no civilian passes for a soldier or for
// a target a briefing names by a green shirt.
const Vec4 kCoats[] = {{0.62f, 0.47f, 0.3f, 1}, {0.14f, 0.18f, 0.34f, 1}, {0.66f, 0.14f, 0.12f, 1},
                       {0.2f, 0.2f, 0.22f, 1},  {0.8f, 0.6f, 0.16f, 1},   {0.3f, 0.36f, 0.52f, 1},
                       {0.86f, 0.82f, 0.72f, 1}, {0.45f, 0.22f, 0.4f, 1}};

// Body measures for a 1.8 m figure, metres.
constexpr float kHipHeight = 0.93f;
// Thigh and shin make up 0.88 of the 0.93 hip height, and the shoe, reaching 0.0525 below the
// shin, covers the rest. Change one alone and the feet float or sink.
constexpr float kThigh = 0.45f;
constexpr float kShin = 0.43f;
constexpr float kTorsoLength = 0.5f;
constexpr float kShoulderDrop = 0.06f;  // shoulder joints below the torso top
constexpr float kUpperArm = 0.3f;
constexpr float kForearm = 0.27f;
// Upright, the head ends at 0.93 + 0.05 + 0.5 + 0.08 + 0.24 = 1.8 m, the height by which the scale
// is divided.
constexpr float kHeadSize = 0.24f;

// A positive angle tips +y towards +z, so it leans a spine forward but swings a hanging limb back;
// that is why shoulder, elbow and hip angles are negated in posedJoints().
Mat4 rotX(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(1, 0, 0)); }
Mat4 rotY(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 1, 0)); }
Mat4 rotZ(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 0, 1)); }
Mat4 move(Vec3 v) { return glm::translate(Mat4(1.0f), v); }
Mat4 scaled(Vec3 v) { return glm::scale(Mat4(1.0f), v); }
Vec4 shade(const Vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Widths of a body: shoulders, hips, torso depth and limbs, by build and body.
struct Frame {
  // shoulder and hip are distances from the middle line to a joint, the next three are full
  // widths, and limb is a plain factor on limb thickness.
  float shoulder, hip, hipWidth, torsoWidth, torsoDepth, limb;
};

Frame frameOf(const FigureLook& look) {
  const float girth = look.build == FigureLook::Build::kHeavy ? 1.22f : look.build == FigureLook::Build::kSlim ? 0.86f : 1.0f;
  Frame f;
  // A woman: narrower shoulders and waist over wider hips, so the build
  // shows in a silhouette a few pixels wide.
  f.shoulder = (look.woman ? 0.18f : 0.23f) * (1 + (girth - 1) * 0.6f);
  f.hip = (look.woman ? 0.12f : 0.1f) * (1 + (girth - 1) * 0.7f);
  f.hipWidth = (look.woman ? 0.4f : 0.33f) * girth;
  f.torsoWidth = (look.woman ? 0.32f : 0.42f) * girth;
  f.torsoDepth = 0.22f * girth * (look.build == FigureLook::Build::kHeavy ? 1.15f : 1.0f);
  f.limb = (1 + (girth - 1) * 0.7f) * (look.woman ? 0.9f : 1.0f);
  return f;
}

class Assembler {
 public:
  Assembler(std::vector<DrawItem>& out, float s) : out_(out), s_(s) {}

  void part(MeshKind mesh, const Mat4& frame, Vec3 size, Vec4 color, float endRadius = 0.25f) {
    DrawItem item;
    item.mesh = mesh;
    item.model = frame * scaled(size * s_);
    item.color = color;
    item.endRadius = endRadius;
    out_.push_back(item);
  }
  // A limb hanging from its joint frame along -y.
  void limb(const Mat4& joint, float length, float width, Vec4 color) {
    part(MeshKind::kCapsule, joint * move({0, -length * s_ * 0.5f, 0}), {width, length, width}, color,
         width / (2 * length));
  }
  float s() const { return s_; }
  DrawItem& last() { return out_.back(); }

 private:
  std::vector<DrawItem>& out_;
  float s_;
};

// Where the body's parts hang: each limb from its joint along -y.
struct Joints {
  // Two-element arrays are indexed by FigurePose::kLeft and kRight. The hands are not usable until
  // arm() has run.
  Mat4 hips, spine, neck, shoulder[2], elbow[2], hip[2], knee[2], hand[2];
};

// The joint before any arm swing. body() uses it again for the shoulder caps, so both stay at the
// same spot.
Mat4 shoulderJoint(const Mat4& spine, const Frame& f, int side, float s) {
  const float x = side == FigurePose::kRight ? f.shoulder : -f.shoulder;
  return spine * move(Vec3(x, kTorsoLength - kShoulderDrop, 0) * s);
}

// The joints of a person posed by `pose`, standing on `root`.
Joints posedJoints(const Mat4& root, const FigurePose& pose, const Frame& f, float s) {
  Joints j;
  // Lying down turns the whole body back about the feet, lifted a little off the ground.
  const Mat4 body = root * move({0, 0.12f * s * pose.lying, 0}) * rotX(-90 * pose.lying);
  const float hipY = (kHipHeight - pose.pelvisDrop * 1.8f + pose.bob * 1.8f) * s;
  j.hips = body * move({pose.hipShift * 1.8f * s, hipY, 0}) * rotZ(-0.5f * pose.spineRoll);
  j.spine = j.hips * move(Vec3(0, 0.05f, 0) * s) * rotZ(-0.5f * pose.spineRoll) * rotX(pose.spineLean) *
            rotY(pose.spineTwist);
  j.neck = j.spine * move(Vec3(0, kTorsoLength + 0.08f, 0) * s) * rotZ(-pose.headRoll) * rotX(pose.headPitch) *
           rotY(pose.headYaw);
  for (int side : {FigurePose::kLeft, FigurePose::kRight}) {
    const float spread = side == FigurePose::kRight ? pose.shoulderSpread[side] : -pose.shoulderSpread[side];
    // A twist turns the fold of the elbow towards the body's middle.
    const float twist = side == FigurePose::kRight ? -pose.shoulderTwist[side] : pose.shoulderTwist[side];
    j.shoulder[side] = shoulderJoint(j.spine, f, side, s) * rotZ(spread) * rotX(-pose.shoulderSwing[side]) * rotY(twist);
    j.elbow[side] = j.shoulder[side] * move({0, -kUpperArm * s, 0}) * rotX(-pose.elbow[side]);
    const float x = side == FigurePose::kRight ? f.hip : -f.hip;
    // The legs stay upright when the hips tilt.
    j.hip[side] = j.hips * move(Vec3(x, 0, 0) * s) * rotZ(0.5f * pose.spineRoll) * rotX(-pose.hipSwing[side]);
    j.knee[side] = j.hip[side] * move({0, -kThigh * s, 0}) * rotX(pose.knee[side]);
  }
  return j;
}

// What covers the arms and the chest's sides: the coat when one is worn.
Vec4 topColor(const FigureLook& look) { return look.coat ? look.coatColor : look.shirt; }

void arm(Assembler& a, Joints& j, int side, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  a.limb(j.shoulder[side], kUpperArm, (look.coat ? 0.13f : 0.12f) * f.limb, topColor(look));
  const bool sleeve = (look.longSleeves || look.coat) && !look.zombie;
  a.limb(j.elbow[side], kForearm, (sleeve ? 0.1f : 0.09f) * f.limb, sleeve ? topColor(look) : look.skin);
  j.hand[side] = j.elbow[side] * move({0, -(kForearm + 0.03f) * s, 0});
  a.part(MeshKind::kSphere, j.hand[side], Vec3(0.095f), look.skin);
}

Vec4 skirtColor(const FigureLook& look) { return look.outfit == FigureLook::Outfit::kDress ? look.shirt : look.trousers; }

void leg(Assembler& a, const Joints& j, int side, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  const bool skirt = look.outfit != FigureLook::Outfit::kTrousers;
  a.limb(j.hip[side], kThigh, 0.18f * f.limb, skirt ? skirtColor(look) : look.trousers);
  // Bare below a skirt, and on a zombie's right leg, whose trouser leg is torn away.
  const bool bare = skirt || (look.zombie && side == FigurePose::kRight);
  a.limb(j.knee[side], kShin, (skirt ? 0.11f : 0.14f) * f.limb, bare ? look.skin : look.trousers);
  // The shoe stays level with the shin's foot end, toes forward; a soldier's
  // boot comes up the shin.
  if (look.vest)
    a.part(MeshKind::kBox, j.knee[side] * move(Vec3(0, -kShin + 0.045f, 0.035f) * s), {0.13f, 0.19f, 0.27f}, kBoot);
  else
    a.part(MeshKind::kBox, j.knee[side] * move(Vec3(0, -kShin - 0.015f, 0.05f) * s), {0.11f, 0.075f, 0.27f}, kShoeColor);
}

// A skirt or the lower half of a dress: flared from the hips to the knee.
void skirt(Assembler& a, const Joints& j, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  const float length = look.outfit == FigureLook::Outfit::kDress ? 0.5f : 0.44f;
  // A cone whose tip would be well above the waist, cut by the hips.
  const float height = length * 1.7f;
  a.part(MeshKind::kCone, j.hips * move(Vec3(0, 0.08f - length + height * 0.5f, 0) * s),
         {f.hipWidth * 1.75f, height, 0.2f * f.limb * 1.9f}, shade(skirtColor(look), 0.96f));
}

// Eyes, pupils, brows, nose, mouth and ears on the head whose neck frame is given.
void face(Assembler& a, const Mat4& neck, const FigureLook& look, int part) {
  const float s = a.s();
  const Vec4 pupil = look.zombie ? shade(kZombieEye, 0.7f) : kEyeColor;
  const Vec4 brow = look.zombie ? kZombieSocket : shade(look.hair, 0.75f);
  auto at = [&](float x, float y, float z) { return neck * move(Vec3(x, y, z) * s); };
  switch (part) {
    case FigureBuilder::kLeftPupil:
    case FigureBuilder::kRightPupil: {
      const float side = part == FigureBuilder::kLeftPupil ? -1.0f : 1.0f;
      a.part(MeshKind::kSphere, at(0.043f * side, 0.133f, 0.118f), {0.022f, 0.024f, 0.012f}, pupil);
      break;
    }
    case FigureBuilder::kLeftBrow:
    case FigureBuilder::kRightBrow: {
      const float side = part == FigureBuilder::kLeftBrow ? -1.0f : 1.0f;
      a.part(MeshKind::kBox, at(0.045f * side, 0.163f, 0.103f) * rotZ(-8 * side), {0.055f, 0.013f, 0.02f}, brow);
      break;
    }
    case FigureBuilder::kNose:
      a.part(MeshKind::kSphere, at(0, 0.105f, 0.118f), {0.032f, 0.055f, 0.045f}, shade(look.skin, 0.93f));
      break;
    case FigureBuilder::kMouth:
      if (look.zombie)  // hanging open, bloody
        a.part(MeshKind::kBox, at(0, 0.055f, 0.103f), {0.06f, 0.035f, 0.02f}, kBlood);
      else
        a.part(MeshKind::kBox, at(0, 0.062f, 0.105f), {0.05f, 0.013f, 0.02f}, glm::mix(look.skin, kLips, 0.65f));
      break;
    default: {
      const float side = part == FigureBuilder::kLeftEar ? -1.0f : 1.0f;
      a.part(MeshKind::kSphere, at(0.1f * side, 0.12f, 0), {0.03f, 0.06f, 0.045f}, shade(look.skin, 0.95f));
      break;
    }
  }
}

// The receiver, barrel and stock keep a pixel's width at any distance, so
// the rifle's line across the body still shows in the hip view.
void rifle(Assembler& a, const Mat4& frame) {
  constexpr float kLeast = 1.2f;
  a.part(MeshKind::kBox, frame, {0.05f, 0.09f, 0.42f}, kGunMetal);
  a.last().minPixels = kLeast;
  a.part(MeshKind::kCylinder, frame * move(Vec3(0, 0.015f, 0.45f) * a.s()) * rotX(90), {0.025f, 0.5f, 0.025f}, kGunMetal);
  a.last().minPixels = kLeast;
  a.part(MeshKind::kBox, frame * move(Vec3(0, -0.03f, -0.3f) * a.s()), {0.045f, 0.12f, 0.24f}, kGunWood);
  a.last().minPixels = kLeast;
  a.part(MeshKind::kCylinder, frame * move(Vec3(0, 0.075f, 0.02f) * a.s()) * rotX(90), {0.045f, 0.2f, 0.045f}, kGunMetal);
  a.part(MeshKind::kBox, frame * move(Vec3(0, -0.1f, 0.08f) * a.s()), {0.035f, 0.14f, 0.06f}, kGunMetal);  // magazine
}

// Built from the spine, not the hands, so the rifle does not follow the arms; the pose has to
// bring the hands to it.
Mat4 rifleFrame(const Mat4& spine, const FigurePose& pose, float s) {
  // Across the chest, muzzle up to the left, blending to the right shoulder, muzzle ahead.
  const float t = std::clamp(pose.gunAim, 0.0f, 1.0f);
  const Vec3 carried(0.02f, 0.3f, 0.2f), aimed(0.1f, kTorsoLength - kShoulderDrop - 0.03f, 0.3f);
  const platform::Quat carry = platform::math::fromEuler({-42, -63, 0});
  // Turning back by the spine's twist leaves the aimed muzzle pointing along the body's forward,
  // tilted only by the lean. Its position still follows the twist.
  const platform::Quat aim = platform::math::fromEuler({0, -pose.spineTwist, 0});
  // Place and direction share one t, so they arrive together: at gunAim 0.5 the rifle sits at
  // height 0.355, midway between 0.3 and 0.41.
  return spine * move(glm::mix(carried, aimed, t) * s) * glm::mat4_cast(glm::slerp(carry, aim, t));
}

void headwear(Assembler& a, const Mat4& neck, const FigureLook& look) {
  const float s = a.s();
  auto at = [&](float x, float y, float z) { return neck * move(Vec3(x, y, z) * s); };
  switch (look.headwear) {
    case FigureLook::Headwear::kCap:
      a.part(MeshKind::kSphere, at(0, 0.17f, -0.01f), {0.222f, 0.15f, 0.232f}, look.hat);
      a.part(MeshKind::kBox, at(0, 0.185f, 0.13f) * rotX(-8), {0.17f, 0.014f, 0.11f}, look.hat);
      break;
    case FigureLook::Headwear::kBeanie:
      a.part(MeshKind::kSphere, at(0, 0.185f, -0.015f), {0.225f, 0.2f, 0.235f}, look.hat);
      break;
    case FigureLook::Headwear::kHelmet:
      // Wider than the head and low over the brow: the dome names a soldier from afar.
      a.part(MeshKind::kSphere, at(0, 0.185f, -0.015f), {0.3f, 0.23f, 0.32f}, kHelmet);
      a.part(MeshKind::kCylinder, at(0, 0.17f, -0.015f), {0.31f, 0.03f, 0.33f}, shade(kHelmet, 0.85f));
      a.part(MeshKind::kBox, at(0, 0.08f, 0.0f), {0.21f, 0.012f, 0.16f}, kBelt);  // chin strap
      break;
    case FigureLook::Headwear::kHardHat:
      a.part(MeshKind::kSphere, at(0, 0.19f, -0.01f), {0.235f, 0.17f, 0.255f}, look.hat);
      a.part(MeshKind::kCylinder, at(0, 0.175f, 0.0f), {0.29f, 0.016f, 0.31f}, look.hat);
      break;
    case FigureLook::Headwear::kHat:
      // A crown and a wide brim: a hat, not a helmet, even a few pixels across.
      a.part(MeshKind::kCylinder, at(0, 0.23f, -0.01f), {0.2f, 0.11f, 0.215f}, look.hat);
      a.part(MeshKind::kCylinder, at(0, 0.185f, -0.01f), {look.woman ? 0.44f : 0.34f, 0.02f, look.woman ? 0.44f : 0.36f},
             shade(look.hat, 0.9f));
      break;
    case FigureLook::Headwear::kNone: break;
  }
}

// A soldier's kit makes him broad and square: a vest wider than the chest
// with pads over the shoulders, pouches round the belt, and a pack with a
// bedroll across its top that shows on both sides of the head from the front.
void vest(Assembler& a, const Mat4& spine, const Mat4& hips, const Frame& f) {
  const float s = a.s();
  a.part(MeshKind::kBox, spine * move(Vec3(0, kTorsoLength * 0.6f, 0) * s), {f.torsoWidth + 0.08f, 0.38f, f.torsoDepth + 0.09f},
         kVest);
  for (float x : {-1.0f, 1.0f})
    a.part(MeshKind::kBox, spine * move(Vec3(x * (f.shoulder + 0.01f), kTorsoLength - 0.02f, 0) * s) * rotZ(-12 * x),
           {0.14f, 0.07f, f.torsoDepth + 0.08f}, kVest);
  for (float x : {-0.11f, 0.0f, 0.11f})
    a.part(MeshKind::kBox, spine * move(Vec3(x, 0.2f, f.torsoDepth * 0.5f + 0.06f) * s), {0.09f, 0.11f, 0.06f}, kPouch);
  a.part(MeshKind::kBox, hips * move(Vec3(0, 0.08f, 0) * s), {f.hipWidth + 0.1f, 0.08f, 0.28f}, kPouch);
  const float back = -(f.torsoDepth * 0.5f + 0.13f);
  a.part(MeshKind::kBox, spine * move(Vec3(0, kTorsoLength * 0.56f, back) * s), {f.torsoWidth * 0.85f, 0.46f, 0.22f}, kPack);
  a.part(MeshKind::kCylinder, spine * move(Vec3(0, kTorsoLength * 0.56f + 0.27f, back) * s) * rotZ(90),
         {0.13f, f.torsoWidth + 0.16f, 0.13f}, shade(kPack, 1.25f));
}

void carried(Assembler& a, const Joints& j, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  switch (look.carrying) {
    case FigureLook::Carrying::kBag:
      // Strap from the right shoulder to the bag at the left hip.
      a.part(MeshKind::kBox, j.spine * move(Vec3(0, kTorsoLength * 0.55f, 0) * s) * rotZ(-38),
             {0.035f, 0.66f, f.torsoDepth + 0.02f}, shade(look.kit, 0.8f));
      a.part(MeshKind::kBox, j.hips * move(Vec3(-(f.hipWidth * 0.5f + 0.05f), 0.0f, 0.02f) * s), {0.08f, 0.24f, 0.3f},
             look.kit);
      break;
    case FigureLook::Carrying::kPhone:
      a.part(MeshKind::kBox, j.hand[FigurePose::kRight] * move(Vec3(0, -0.02f, 0.035f) * s), {0.05f, 0.095f, 0.014f},
             kPhone);
      break;
    case FigureLook::Carrying::kBriefcase:
      a.part(MeshKind::kBox, j.hand[FigurePose::kRight] * move(Vec3(0.02f, -0.15f, 0) * s), {0.08f, 0.27f, 0.38f},
             look.kit);
      break;
    case FigureLook::Carrying::kBackpack:
      // High on the back, straps over both shoulders.
      a.part(MeshKind::kBox, j.spine * move(Vec3(0, kTorsoLength * 0.55f, -(f.torsoDepth * 0.5f + 0.09f)) * s),
             {f.torsoWidth * 0.75f, 0.38f, 0.16f}, look.kit);
      for (float x : {-0.09f, 0.09f})
        a.part(MeshKind::kBox, j.spine * move(Vec3(x, kTorsoLength * 0.62f, f.torsoDepth * 0.5f + 0.005f) * s),
               {0.04f, 0.3f, 0.015f}, shade(look.kit, 0.7f));
      break;
    case FigureLook::Carrying::kHandbag:
      // Hung from the left elbow, out from the body.
      a.part(MeshKind::kBox, j.elbow[FigurePose::kLeft] * move(Vec3(-0.05f, -0.1f, 0.02f) * s), {0.09f, 0.2f, 0.27f},
             look.kit);
      break;
    case FigureLook::Carrying::kNone: break;
  }
}

// An open coat: its skirt flared to mid-thigh, and the shirt down the front.
void coat(Assembler& a, const Joints& j, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  const float length = 0.34f, height = length * 1.8f;
  a.part(MeshKind::kCone, j.hips * move(Vec3(0, 0.12f - length + height * 0.5f, 0) * s),
         {f.hipWidth * 1.55f, height, f.torsoDepth * 1.35f}, shade(look.coatColor, 0.95f));
  a.part(MeshKind::kBox, j.spine * move(Vec3(0, kTorsoLength * 0.52f, f.torsoDepth * 0.5f + 0.003f) * s),
         {f.torsoWidth * 0.3f, kTorsoLength * 0.86f, 0.02f}, look.shirt);
}

// Rips in a zombie's shirt showing skin and blood.
// Rips in a zombie's shirt showing skin and blood, and rags hanging below its hem.
void tears(Assembler& a, const Mat4& spine, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  const float front = f.torsoDepth * 0.5f + 0.004f;
  a.part(MeshKind::kBox, spine * move(Vec3(0.08f, 0.15f, front) * s) * rotZ(20), {0.16f, 0.11f, 0.012f}, look.skin);
  a.part(MeshKind::kBox, spine * move(Vec3(-0.07f, 0.32f, front) * s) * rotZ(-15), {0.15f, 0.2f, 0.012f}, kBlood);
  a.part(MeshKind::kBox, spine * move(Vec3(0.02f, 0.05f, -front) * s), {0.18f, 0.09f, 0.012f}, look.skin);
  const Vec4 rag = shade(look.shirt, 0.8f);
  a.part(MeshKind::kBox, spine * move(Vec3(-0.12f, -0.07f, front - 0.02f) * s) * rotZ(6), {0.07f, 0.17f, 0.02f}, rag);
  a.part(MeshKind::kBox, spine * move(Vec3(0.1f, -0.04f, -front + 0.02f) * s) * rotZ(-8), {0.08f, 0.12f, 0.02f}, rag);
}

// Between the fingers of the right hand, its end glowing.
void cigarette(Assembler& a, const Joints& j) {
  const float s = a.s();
  const Mat4 at = j.hand[FigurePose::kRight] * move(Vec3(0, -0.01f, 0.05f) * s);
  a.part(MeshKind::kBox, at, {0.012f, 0.012f, 0.075f}, kCigarette);
  a.part(MeshKind::kBox, at * move(Vec3(0, 0, 0.04f) * s), Vec3(0.014f), kEmber);
  DrawItem& ember = a.last();
  ember.unlit = true;
  ember.castShadows = false;
}

// Arms held out ahead, head lolling: how a zombie stands and shambles.
void reachForward(FigurePose& p, float seconds) {
  for (int side : {FigurePose::kLeft, FigurePose::kRight}) {
    p.shoulderSwing[side] = 78 + 8 * std::sin(seconds * 1.3f + float(side) * 2.0f);
    p.shoulderSpread[side] = 10;
    p.shoulderTwist[side] = 0;
    p.elbow[side] = 14 + 6 * std::sin(seconds * 1.1f + float(side));
  }
  p.shoulderSwing[FigurePose::kLeft] -= 10;  // one arm higher than the other
  p.headPitch = 16;
  p.headYaw = 12 * std::sin(seconds * 0.7f);
  if (p.headRoll < 10) p.headRoll = 14 + 4 * std::sin(seconds * 0.5f);
  p.spineLean = std::max(p.spineLean, 0.0f) + 8;
  p.holdsRifle = false;
  p.smoking = false;
}

// A skin tone the shirt does not match: a tan shirt over tan skin reads
// as a bare chest from afar, so the tone moves three along the palette.
const Vec4& skinUnlike(const Vec4& skin, const Vec4& shirt) {
  constexpr float kClosest = 0.15f;
  if (glm::length(Vec3(skin) - Vec3(shirt)) >= kClosest) return skin;
  constexpr size_t kTones = sizeof(kSkins) / sizeof(kSkins[0]);
  const size_t at = size_t(&skin - kSkins);
  return kSkins[(at + 3) % kTones];
}

// The same stream of numbers for the same name.
class NameDice {
 public:
  explicit NameDice(std::string_view name) {
    uint32_t h = 2166136261u;
    // The same FNV-1a sum as EffectBuilder::seedFor(). Changing it would give every named figure a
    // new look.
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    state_ = h;
  }
  float next() {
    // The step is odd, so the state visits all 32-bit values before it repeats, whatever it starts
    // from; the lines below only scramble a copy.
    state_ += 0x9E3779B9u;
    uint32_t z = state_;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    // The top 24 bits divided by 2^24 give a number from 0 up to but not including 1.
    return float((z ^ (z >> 16)) >> 8) / float(1u << 24);
  }
  template <size_t N>
  const Vec4& pick(const Vec4 (&from)[N]) {
    // With six hats a number of 0.5 picks index 3. The array's length is part of the sum, so
    // adding a colour also changes what existing names are given.
    return from[std::min(size_t(next() * float(N)), N - 1)];
  }

 private:
  uint32_t state_;
};

// Every part of the body, in the order of FigureBuilder::Part; fills in the hands.
void body(Assembler& a, Joints& j, const FigureLook& look, const Frame& f) {
  const float s = a.s();
  const Vec4 hips = look.outfit == FigureLook::Outfit::kTrousers ? look.trousers : skirtColor(look);
  a.part(MeshKind::kBox, j.hips * move(Vec3(0, 0.02f, 0) * s), {f.hipWidth, 0.16f, 0.2f * f.limb}, hips);
  // A barrel rather than a box: rounded over the shoulders and at the waist.
  const float coatBulk = look.coat ? 0.04f : 0.0f;
  a.part(MeshKind::kCapsule, j.spine * move(Vec3(0, kTorsoLength * 0.5f, 0) * s),
         {f.torsoWidth + coatBulk, kTorsoLength, f.torsoDepth + coatBulk}, topColor(look), 0.16f);
  a.part(MeshKind::kCylinder, j.spine * move(Vec3(0, kTorsoLength + 0.04f, 0) * s), {0.09f, 0.1f, 0.09f}, look.skin);
  a.part(MeshKind::kSphere, j.neck * move(Vec3(0, kHeadSize * 0.5f, 0.01f) * s), {0.2f, kHeadSize, 0.22f}, look.skin);
  if (look.hairStyle == FigureLook::Hair::kBald)  // a fringe round the back
    a.part(MeshKind::kSphere, j.neck * move(Vec3(0, 0.115f, -0.035f) * s), {0.208f, 0.1f, 0.2f}, look.hair);
  else
    a.part(MeshKind::kSphere, j.neck * move(Vec3(0, kHeadSize * 0.66f, -0.03f) * s), {0.215f, 0.17f, 0.225f}, look.hair);

  arm(a, j, FigurePose::kLeft, look, f);
  arm(a, j, FigurePose::kRight, look, f);
  leg(a, j, FigurePose::kLeft, look, f);
  leg(a, j, FigurePose::kRight, look, f);
  const Vec4 white = look.zombie ? kZombieEye : kEyeWhite;
  for (float side : {-1.0f, 1.0f})
    a.part(MeshKind::kSphere, j.neck * move(Vec3(0.043f * side, 0.133f, 0.108f) * s), {0.045f, 0.03f, 0.02f}, white);
  for (int side : {FigurePose::kLeft, FigurePose::kRight})
    a.part(MeshKind::kSphere, shoulderJoint(j.spine, f, side, s), Vec3(0.14f * f.limb, 0.12f, 0.14f * f.limb), topColor(look));
  for (int part = FigureBuilder::kLeftPupil; part <= FigureBuilder::kRightEar; ++part) face(a, j.neck, look, part);
}

// What the look adds over the body.
void extras(Assembler& a, const Joints& j, const FigureLook& look, const Frame& f, bool smoking) {
  const float s = a.s();
  if (look.outfit != FigureLook::Outfit::kTrousers) skirt(a, j, look, f);
  if (look.coat) coat(a, j, look, f);
  // Long hair falls over the shoulders and frames the face, wider than the
  // head: from the front a woman's head reads as a dark triangle.
  if (look.hairStyle == FigureLook::Hair::kLong)
    a.part(MeshKind::kSphere, j.neck * move(Vec3(0, 0.04f, -0.045f) * s), {0.27f, 0.5f, 0.2f}, look.hair);
  if (smoking) cigarette(a, j);
  headwear(a, j.neck, look);
  if (look.vest) vest(a, j.spine, j.hips, f);
  carried(a, j, look, f);
  if (look.zombie) tears(a, j.spine, look, f);
}

}  // namespace

void FigureBuilder::build(const Mat4& root, const FigureLook& look, const FigurePose& pose, std::vector<DrawItem>& out) {
  const float s = std::max(look.height, 0.1f) / 1.8f;
  const Frame f = frameOf(look);
  Assembler a(out, s);
  Joints j = posedJoints(root, pose, f, s);
  body(a, j, look, f);

  if (look.armed || pose.holdsRifle) {
    if (look.gunKind == "pistol") {
      a.part(MeshKind::kBox, j.hand[FigurePose::kRight] * rotX(90) * move(Vec3(0, 0, 0.04f) * s), {0.035f, 0.11f, 0.18f},
             kGunMetal);
    } else {
      rifle(a, rifleFrame(j.spine, pose, s));
    }
  }
  extras(a, j, look, f, pose.smoking);
}

void FigureBuilder::buildStandIn(const StandInFrames& bodies, const FigureLook& look, std::vector<DrawItem>& out) {
  // The ragdoll's bodies are a 1.8 m person's: chest and pelvis at their
  // middles, each limb's body at the middle of the limb.
  const Frame f = frameOf(look);
  Assembler a(out, 1.0f);
  Joints j;
  j.hips = bodies.pelvis * move({0, -0.02f, 0});
  j.spine = bodies.chest * move({0, -kTorsoLength * 0.5f, 0});
  j.neck = bodies.head * move({0, -kHeadSize * 0.5f, -0.01f});
  for (int side : {FigurePose::kLeft, FigurePose::kRight}) {
    j.shoulder[side] = bodies.arm[side] * move({0, kUpperArm, 0});
    j.elbow[side] = bodies.arm[side];
    j.hip[side] = bodies.thigh[side] * move({0, kThigh * 0.5f, 0});
    j.knee[side] = bodies.shin[side] * move({0, kShin * 0.5f, 0});
  }
  body(a, j, look, f);
  extras(a, j, look, f, false);
}

int FigureBuilder::habitFor(std::string_view name) {
  NameDice dice(name);
  return int(dice.next() * 1024.0f);
}

FigurePose FigureBuilder::poseOf(const platform::Figure& figure) {
  const platform::AnimationPlayer* player = figure.animation();
  const bool phone = figure.carrying == "phone";
  const std::string_view name = figure.lookName.empty() ? std::string_view(figure.object().name()) : figure.lookName;
  const int habit = habitFor(name);
  // The slow motions of standing (breath, weight, looks) start at a time of
  // the person's own; cycles keep the clip's time, which the mover's pace follows.
  const float own = float(habit % 97) * 0.37f;
  // A zombie's walk and run are its shamble.
  const auto clipFor = [&](const std::string& clip) -> std::string {
    if (!figure.zombie) return clip;
    const FigurePose walking = FigurePose::forClip(clip, 0, 0.25f, false);
    return walking.hipSwing[FigurePose::kLeft] > 10 ? std::string("shamble") : clip;
  };
  FigurePose pose;
  float seconds = 0;
  if (!player || player->current().empty()) {
    pose = FigurePose::forClip("idle", own, 0, figure.armed, phone, habit);
  } else {
    const auto poseFor = [&](const std::string& clip, float time) {
      const platform::AnimationClipInfo* info = player->clip(clip);
      const float length = info && info->length > 0 ? info->length : 1.0f;
      return FigurePose::forClip(clipFor(clip), time + own, std::clamp(time / length, 0.0f, 1.0f), figure.armed, phone,
                                 habit);
    };
    seconds = player->time() + own;
    pose = poseFor(player->current(), player->time());
    const float w = player->weight();
    if (w < 1.0f && !player->previous().empty())
      pose = FigurePose::blend(poseFor(player->previous(), player->previousTime()), pose, w);
  }
  if (figure.zombie && pose.lying < 0.5f) reachForward(pose, seconds);
  return pose;
}

FigureLook FigureBuilder::lookFor(const platform::Figure& figure, std::string_view name) {
  NameDice dice(name);
  // Every choice takes its numbers whether or not the scene made it, so
  // one word set in a scene leaves the other choices as they were.
  const float sex = dice.next(), build = dice.next(), tall = dice.next(), hairCut = dice.next();
  const float cover = dice.next(), carry = dice.next(), sleeves = dice.next();
  const Vec4& skin = dice.pick(kSkins);
  const Vec4& hair = dice.pick(kHairs);
  const Vec4& hat = dice.pick(kHats);
  const Vec4& kit = dice.pick(kKits);
  const Vec4& hardHat = dice.pick(kHardHats);
  const float dress = dice.next();
  // Drawn after the older choices, so those stay what they were.
  const float wrap = dice.next(), brim = dice.next();
  const Vec4& coatColor = dice.pick(kCoats);
  const Vec4& brightKit = dice.pick(kBrightKits);

  FigureLook look;
  look.armed = figure.armed;
  look.gunKind = figure.gunKind;
  look.vest = figure.vest;
  look.zombie = figure.zombie;
  look.marked = figure.marked;
  look.shirt = figure.shirtColor;
  look.trousers = figure.trouserColor;
  look.woman = figure.body == "woman" || (figure.body.empty() && !figure.armed && sex < 0.42f);

  if (figure.build == "heavy" || (figure.build.empty() && build < 0.2f)) look.build = FigureLook::Build::kHeavy;
  else if (figure.build == "slim" || (figure.build.empty() && build > 0.75f)) look.build = FigureLook::Build::kSlim;

  look.height = figure.height > 0 ? figure.height : look.woman ? 1.6f + 0.15f * tall : 1.7f + 0.21f * tall;

  if (figure.hair == "long") look.hairStyle = FigureLook::Hair::kLong;
  else if (figure.hair == "bald") look.hairStyle = FigureLook::Hair::kBald;
  else if (figure.hair.empty() && look.woman && hairCut < 0.85f) look.hairStyle = FigureLook::Hair::kLong;
  else if (figure.hair.empty() && !look.woman && hairCut > 0.82f) look.hairStyle = FigureLook::Hair::kBald;
  else if (figure.hair.empty() && !look.woman && hairCut < 0.08f) look.hairStyle = FigureLook::Hair::kLong;

  using Headwear = FigureLook::Headwear;
  if (figure.headwear == "cap") look.headwear = Headwear::kCap;
  else if (figure.headwear == "beanie") look.headwear = Headwear::kBeanie;
  else if (figure.headwear == "helmet") look.headwear = Headwear::kHelmet;
  else if (figure.headwear == "hardhat") look.headwear = Headwear::kHardHat;
  else if (figure.headwear == "hat") look.headwear = Headwear::kHat;
  // A zombie's pale head is what names it; the name gives it no hat.
  else if (figure.headwear.empty() && !figure.zombie && cover < 0.16f) look.headwear = Headwear::kCap;
  else if (figure.headwear.empty() && !figure.zombie && cover < 0.24f) look.headwear = Headwear::kBeanie;
  else if (figure.headwear.empty() && !figure.zombie && !figure.armed && brim < 0.12f) look.headwear = Headwear::kHat;

  using Carrying = FigureLook::Carrying;
  const bool handsFree = !figure.armed && !figure.zombie;
  if (figure.carrying == "bag") look.carrying = Carrying::kBag;
  else if (figure.carrying == "phone") look.carrying = Carrying::kPhone;
  else if (figure.carrying == "briefcase") look.carrying = Carrying::kBriefcase;
  else if (figure.carrying == "backpack") look.carrying = Carrying::kBackpack;
  else if (figure.carrying == "handbag") look.carrying = Carrying::kHandbag;
  else if (figure.carrying.empty() && handsFree && carry < 0.24f) look.carrying = Carrying::kBag;
  else if (figure.carrying.empty() && handsFree && carry > 0.9f) look.carrying = Carrying::kBriefcase;
  else if (figure.carrying.empty() && handsFree && carry > 0.78f) look.carrying = Carrying::kBackpack;
  else if (figure.carrying.empty() && handsFree && look.woman && carry > 0.52f) look.carrying = Carrying::kHandbag;

  using Outfit = FigureLook::Outfit;
  if (figure.outfit == "skirt") look.outfit = Outfit::kSkirt;
  else if (figure.outfit == "dress") look.outfit = Outfit::kDress;
  else if (figure.outfit.empty() && look.woman && !figure.armed && !figure.vest && dress < 0.3f) look.outfit = Outfit::kDress;
  else if (figure.outfit.empty() && look.woman && !figure.armed && !figure.vest && dress < 0.6f) look.outfit = Outfit::kSkirt;

  look.longSleeves = sleeves < 0.4f || figure.vest;
  look.skin = figure.skinColor.a > 0 ? figure.skinColor : figure.zombie ? kZombieSkin : skinUnlike(skin, look.shirt);
  look.hair = figure.hairColor.a > 0 ? figure.hairColor : hair;
  look.hat = look.headwear == FigureLook::Headwear::kHardHat ? hardHat : hat;
  const bool bright = look.carrying == Carrying::kBackpack || look.carrying == Carrying::kHandbag;
  look.kit = bright ? brightKit : kit;
  // A coat for some civilians left to their name; never over a dress, a
  // marked target's shirt (which a briefing may name) stays in plain view.
  look.coat = handsFree && !figure.vest && !figure.marked && look.outfit != Outfit::kDress && wrap < 0.22f;
  look.coatColor = coatColor;
  if (figure.zombie) {
    // Clothes faded and grimed towards one dusty grey.
    look.shirt = glm::mix(look.shirt, Vec4(0.46f, 0.44f, 0.38f, 1), 0.45f);
    look.trousers = glm::mix(look.trousers, Vec4(0.34f, 0.32f, 0.28f, 1), 0.4f);
  }
  return look;
}

FigureLook FigureBuilder::lookOf(const platform::Figure& figure) {
  // A set lookName replaces the object's name, so figures with different names can share one set
  // of chance traits.
  return lookFor(figure, figure.lookName.empty() ? std::string_view(figure.object().name()) : figure.lookName);
}

void FigureBuilder::build(const platform::Figure& figure, std::vector<DrawItem>& out) {
  // The whole transform is used, so the object's scale sizes the figure on top of look.height.
  build(figure.object().transform().localToWorld(), lookOf(figure), poseOf(figure), out);
}

DrawItem FigureBuilder::marker(const Mat4& root, const FigureLook& look, float size) {
  // Only a position is taken from root, so the marker keeps its size and stays upright when the
  // figure turns or tips. For a 1.8 m figure and size 0.2 the middle is at 2.1, leaving 0.2
  // between head and marker.
  const Vec3 above = Vec3(root * glm::vec4(0, std::max(look.height, 0.1f) + 0.2f + size * 0.5f, 0, 1));
  DrawItem item;
  item.mesh = MeshKind::kCone;
  // The half turn puts the cone's +y end at the bottom, towards the head.
  item.model = glm::translate(Mat4(1.0f), above) * rotX(180) * scaled({size * 0.75f, size, size * 0.75f});
  item.color = kMarker;
  item.castShadows = false;
  item.unlit = true;
  return item;
}

}  // namespace render
