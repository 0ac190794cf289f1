/*
 * Turns a figure's look and pose into draw items by chaining joint frames: root, body, hips, then
 * the spine with neck and arms, and the legs from the hips. Each frame is its parent's times a
 * move and the joint's turns, so a turn carries along what hangs below it. The scene overload
 * first gathers look and pose from the components. Parts are appended in a fixed order that the
 * pistol code relies on to find the right hand.
 */
#include "render/FigureBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/view/Figure.h"

namespace render {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

namespace {

const Vec4 kEyeColor{0.08f, 0.07f, 0.06f, 1};
const Vec4 kShoeColor{0.12f, 0.1f, 0.09f, 1};
const Vec4 kGunMetal{0.13f, 0.14f, 0.15f, 1};
const Vec4 kGunWood{0.36f, 0.22f, 0.12f, 1};

// Body measures for a 1.8 m figure, metres.
constexpr float kHipHeight = 0.93f;
// With straight legs the shoe's centre stands at 0.93 - 0.45 - 0.43 - 0.015 = 0.035 m, and half
// its height is 0.0375, so the sole meets the origin. Change these lengths together.
constexpr float kThigh = 0.45f;
constexpr float kShin = 0.43f;
constexpr float kTorsoLength = 0.5f;
constexpr float kShoulderDrop = 0.06f;  // shoulder joints below the torso top
constexpr float kShoulderHalfWidth = 0.22f;
constexpr float kHipHalfWidth = 0.1f;
constexpr float kUpperArm = 0.3f;
constexpr float kForearm = 0.27f;
constexpr float kHeadSize = 0.24f;

Mat4 rotX(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(1, 0, 0)); }
Mat4 rotY(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 1, 0)); }
Mat4 rotZ(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 0, 1)); }
Mat4 move(Vec3 v) { return glm::translate(Mat4(1.0f), v); }
Mat4 scaled(Vec3 v) { return glm::scale(Mat4(1.0f), v); }

// Appends parts to the caller's list, which must outlive it. Sizes are given in metres for a 1.8 m
// figure and scaled here, but frames are not: whoever builds a frame multiplies its moves by s().
class Assembler {
 public:
  Assembler(std::vector<DrawItem>& out, float s) : out_(out), s_(s) {}

  void part(MeshKind mesh, const Mat4& frame, Vec3 size, Vec4 color, float endRadius = 0.25f) {
    DrawItem item;
    item.mesh = mesh;
    // The size acts first, along the mesh's own axes, and stays out of the frame, so child joints
    // don't inherit it.
    item.model = frame * scaled(size * s_);
    item.color = color;
    item.endRadius = endRadius;
    out_.push_back(item);
  }
  // A limb hanging from its joint frame along -y.
  void limb(const Mat4& joint, float length, float width, Vec4 color) {
    // The end radius is a share of the length: for an upper arm 0.1 / 0.6 = 0.167, which stretched
    // by 0.3 gives 0.05, half the width, so the ends stay round.
    part(MeshKind::kCapsule, joint * move({0, -length * s_ * 0.5f, 0}), {width, length, width}, color,
         width / (2 * length));
  }
  float s() const { return s_; }

 private:
  std::vector<DrawItem>& out_;
  float s_;
};

// Adds upper arm, forearm and hand, in the order of Part.
void arm(Assembler& a, const Mat4& spine, const FigurePose& pose, int side, const FigureLook& look) {
  const float s = a.s();
  const float x = side == FigurePose::kRight ? kShoulderHalfWidth : -kShoulderHalfWidth;
  // Mirrored, so a positive spread lifts either arm away from the body.
  const float spread = side == FigurePose::kRight ? pose.shoulderSpread[side] : -pose.shoulderSpread[side];
  // The minus sign makes a positive swing bring the arm forward, toward +z.
  const Mat4 shoulder = spine * move(Vec3(x, kTorsoLength - kShoulderDrop, 0) * s) * rotZ(spread) * rotX(-pose.shoulderSwing[side]);
  a.limb(shoulder, kUpperArm, 0.1f, look.shirt);
  const Mat4 elbow = shoulder * move({0, -kUpperArm * s, 0}) * rotX(-pose.elbow[side]);
  a.limb(elbow, kForearm, 0.085f, look.skin);
  a.part(MeshKind::kSphere, elbow * move({0, -(kForearm + 0.03f) * s, 0}), Vec3(0.095f), look.skin);
}

// Adds thigh, shin and shoe, in the order of Part.
void leg(Assembler& a, const Mat4& hips, const FigurePose& pose, int side, const FigureLook& look) {
  const float s = a.s();
  const float x = side == FigurePose::kRight ? kHipHalfWidth : -kHipHalfWidth;
  const Mat4 hip = hips * move(Vec3(x, 0, 0) * s) * rotX(-pose.hipSwing[side]);
  a.limb(hip, kThigh, 0.15f, look.trousers);
  // The opposite sign to the elbow's: a knee folds the shin backward.
  const Mat4 knee = hip * move({0, -kThigh * s, 0}) * rotX(pose.knee[side]);
  a.limb(knee, kShin, 0.12f, look.trousers);
  // The shoe stays level with the shin's foot end, toes forward.
  a.part(MeshKind::kBox, knee * move(Vec3(0, -kShin - 0.015f, 0.05f) * s), {0.11f, 0.075f, 0.27f}, kShoeColor);
}

void rifle(Assembler& a, const Mat4& frame) {
  a.part(MeshKind::kBox, frame, {0.05f, 0.09f, 0.42f}, kGunMetal);
  // A cylinder's length runs along y, so a quarter turn lays it along the gun. It spans 0.2 to 0.7
  // m ahead and overlaps the body, which ends at 0.21.
  a.part(MeshKind::kCylinder, frame * move(Vec3(0, 0.015f, 0.45f) * a.s()) * rotX(90), {0.025f, 0.5f, 0.025f}, kGunMetal);
  a.part(MeshKind::kBox, frame * move(Vec3(0, -0.03f, -0.3f) * a.s()), {0.045f, 0.12f, 0.24f}, kGunWood);
  a.part(MeshKind::kCylinder, frame * move(Vec3(0, 0.075f, 0.02f) * a.s()) * rotX(90), {0.045f, 0.2f, 0.045f}, kGunMetal);
}

Mat4 rifleFrame(const Mat4& spine, const FigurePose& pose, float s) {
  // Across the chest, muzzle up to the left, blending to the right shoulder, muzzle ahead.
  const float t = std::clamp(pose.gunAim, 0.0f, 1.0f);
  const Vec3 carried(0.02f, 0.3f, 0.2f), aimed(0.1f, kTorsoLength - kShoulderDrop - 0.03f, 0.3f);
  const platform::Quat carry = platform::math::fromEuler({-42, -63, 0});
  // Takes back the spine's twist, so a fully aimed gun points ahead of the hips even when the
  // chest is turned.
  const platform::Quat aim = platform::math::fromEuler({0, -pose.spineTwist, 0});
  return spine * move(glm::mix(carried, aimed, t) * s) * glm::mat4_cast(glm::slerp(carry, aim, t));
}

}  // namespace

// Appends without clearing, so one list can gather many figures.
void FigureBuilder::build(const Mat4& root, const FigureLook& look, const FigurePose& pose, std::vector<DrawItem>& out) {
  // The floor of 0.1 m keeps a zero or negative height from flattening or flipping the figure. A
  // height of 0.9 gives s = 0.5.
  const float s = std::max(look.height, 0.1f) / 1.8f;
  Assembler a(out, s);

  // Lying down turns the whole body back about the feet, lifted a little off the ground.
  const Mat4 body = root * move({0, 0.12f * s * pose.lying, 0}) * rotX(-90 * pose.lying);
  // Drop and bob are shares of the height: a drop of 0.05 lowers a 1.8 m figure's hips by 0.09 m.
  const float hipY = (kHipHeight - pose.pelvisDrop * 1.8f + pose.bob * 1.8f) * s;
  const Mat4 hips = body * move({0, hipY, 0});
  // The legs hang from hips, not from spine, so leaning and twisting leave them in place.
  const Mat4 spine = hips * move(Vec3(0, 0.05f, 0) * s) * rotX(pose.spineLean) * rotY(pose.spineTwist);

  a.part(MeshKind::kBox, hips * move(Vec3(0, 0.02f, 0) * s), {0.32f, 0.16f, 0.2f}, look.trousers);
  a.part(MeshKind::kBox, spine * move(Vec3(0, kTorsoLength * 0.5f, 0) * s), {0.4f, kTorsoLength, 0.22f}, look.shirt);
  a.part(MeshKind::kCylinder, spine * move(Vec3(0, kTorsoLength + 0.04f, 0) * s), {0.09f, 0.1f, 0.09f}, look.skin);
  const Mat4 neck = spine * move(Vec3(0, kTorsoLength + 0.08f, 0) * s) * rotX(pose.headPitch) * rotY(pose.headYaw);
  a.part(MeshKind::kSphere, neck * move(Vec3(0, kHeadSize * 0.5f, 0.01f) * s), {0.2f, kHeadSize, 0.22f}, look.skin);
  a.part(MeshKind::kSphere, neck * move(Vec3(0, kHeadSize * 0.66f, -0.03f) * s), {0.215f, 0.17f, 0.225f}, look.hair);

  arm(a, spine, pose, FigurePose::kLeft, look);
  arm(a, spine, pose, FigurePose::kRight, look);
  leg(a, hips, pose, FigurePose::kLeft, look);
  leg(a, hips, pose, FigurePose::kRight, look);
  for (float side : {-1.0f, 1.0f})
    a.part(MeshKind::kSphere, neck * move(Vec3(0.045f * side, kHeadSize * 0.55f, 0.1f) * s), Vec3(0.035f), kEyeColor);

  // A pose that holds a rifle brings a gun even when the look is unarmed.
  if (!look.armed && !pose.holdsRifle) return;
  if (look.gunKind == "pistol") {
    // Counted from the end, as out may already hold other figures: 19 body parts less index 10 is
    // 9 back. This needs the body complete and nothing added after it. The reference goes stale
    // once part() appends, so don't use it after that call.
    const DrawItem& hand = out[out.size() - (kBodyParts - kRightHand)];
    // The scale undoes the hand's own 0.095 m size, so the pistol is measured in metres again;
    // keep that number equal to the hand's in arm(). The turn points the pistol along the forearm.
    a.part(MeshKind::kBox, hand.model * scaled(Vec3(1.0f / (0.095f * s))) * rotX(90) * move(Vec3(0, 0, 0.04f) * s),
           {0.035f, 0.11f, 0.18f}, kGunMetal);
    return;
  }
  rifle(a, rifleFrame(spine, pose, s));
}

FigurePose FigureBuilder::poseOf(const platform::Figure& figure) {
  const platform::AnimationPlayer* player = figure.animation();
  if (!player || player->current().empty()) return FigurePose::forClip("idle", 0, 0, figure.armed);
  const auto poseFor = [&](const std::string& clip, float time) {
    const platform::AnimationClipInfo* info = player->clip(clip);
    // An unknown clip or one without length counts as one second, which avoids dividing by zero.
    const float length = info && info->length > 0 ? info->length : 1.0f;
    // The clip's progress from 0 to 1: 0.5 s into a 2 s clip is 0.25, and time past the end stays
    // at 1.
    return FigurePose::forClip(clip, time, std::clamp(time / length, 0.0f, 1.0f), figure.armed);
  };
  const FigurePose now = poseFor(player->current(), player->time());
  const float w = player->weight();
  if (w >= 1.0f || player->previous().empty()) return now;
  // During a cross-fade w is the share of the current clip, so the pose moves from the previous
  // clip's to the current one's as w grows to 1.
  return FigurePose::blend(poseFor(player->previous(), player->previousTime()), now, w);
}

FigureLook FigureBuilder::lookOf(const platform::Figure& figure) {
  FigureLook look;
  look.skin = figure.skinColor;
  look.shirt = figure.shirtColor;
  look.trousers = figure.trouserColor;
  look.hair = figure.hairColor;
  look.height = figure.height;
  look.armed = figure.armed;
  look.gunKind = figure.gunKind;
  return look;
}

void FigureBuilder::build(const platform::Figure& figure, std::vector<DrawItem>& out) {
  // The object's own scale comes in with this matrix, on top of the scaling by height.
  build(figure.object().transform().localToWorld(), lookOf(figure), poseOf(figure), out);
}

}  // namespace render
