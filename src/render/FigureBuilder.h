// Builds a posed person out of primitives: hips, torso, neck, head and
// hair, two arms of upper arm, forearm and hand, two legs of thigh, shin
// and shoe, and a rifle or pistol when armed. Proportions follow the
// figure's height; the feet of a standing pose rest on the origin and the
// figure faces +z. Parts come out in the order of Part, so tests can find
// a limb. CPU only; depends on FigurePose, SceneDrawList and the Figure and
// AnimationPlayer components.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "render/FigurePose.h"
#include "render/SceneDrawList.h"

namespace platform {
class Figure;
}

namespace render {

struct FigureLook {
  platform::Vec4 skin{0.87f, 0.71f, 0.58f, 1};
  platform::Vec4 shirt{0.32f, 0.42f, 0.6f, 1};
  platform::Vec4 trousers{0.22f, 0.22f, 0.27f, 1};
  platform::Vec4 hair{0.16f, 0.11f, 0.07f, 1};
  float height = 1.8f;
  bool armed = false;
  std::string gunKind;  // "pistol" draws a pistol; anything else a rifle
};

class FigureBuilder {
 public:
  enum Part {
    kHips, kTorso, kNeck, kHead, kHair,
    kLeftUpperArm, kLeftForearm, kLeftHand,
    kRightUpperArm, kRightForearm, kRightHand,
    kLeftThigh, kLeftShin, kLeftShoe,
    kRightThigh, kRightShin, kRightShoe,
    kLeftEye, kRightEye,
    kBodyParts  // gun parts, if any, follow
  };

  static void build(const platform::Mat4& root, const FigureLook& look, const FigurePose& pose,
                    std::vector<DrawItem>& out);
  // The figure as the scene holds it, posed from its AnimationPlayer.
  static void build(const platform::Figure& figure, std::vector<DrawItem>& out);
  static FigurePose poseOf(const platform::Figure& figure);
  static FigureLook lookOf(const platform::Figure& figure);
};

}  // namespace render
