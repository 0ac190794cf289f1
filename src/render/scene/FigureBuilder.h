// Builds a posed person out of primitives: hips, torso, neck, head and
// hair, a face (eyes, brows, nose, mouth, ears), two arms of upper arm,
// forearm and hand, two legs of thigh, shin and shoe, then a rifle or
// pistol when armed, then what the look adds (a skirt, a hat or helmet, a
// vest, pack and bedroll, a coat, a bag, backpack or handbag, a phone, a
// cigarette, long hair, torn clothes). Proportions follow the figure's
// height, build and body; the feet of a standing pose rest on the origin
// and the figure faces +z. Parts come out in the order of Part, so tests
// can find a limb. What a Figure leaves open is chosen from its object's
// name (lookFor). CPU only; depends on FigurePose, SceneDrawList and the
// Figure and AnimationPlayer components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "render/scene/FigurePose.h"
#include "render/scene/SceneDrawList.h"

namespace platform {
class Figure;
}

namespace render {

struct FigureLook {
  enum class Build { kAverage, kHeavy, kSlim };
  enum class Hair { kShort, kLong, kBald };
  enum class Headwear { kNone, kCap, kBeanie, kHelmet, kHardHat, kHat };
  enum class Carrying { kNone, kBag, kPhone, kBriefcase, kBackpack, kHandbag };
  // Below the waist: trousers, a skirt to the knee in the trouser colour, or
  // a dress that carries the shirt colour down to the knee.
  enum class Outfit { kTrousers, kSkirt, kDress };

  platform::Vec4 skin{0.87f, 0.71f, 0.58f, 1};
  platform::Vec4 shirt{0.32f, 0.42f, 0.6f, 1};
  platform::Vec4 trousers{0.22f, 0.22f, 0.27f, 1};
  platform::Vec4 hair{0.16f, 0.11f, 0.07f, 1};
  platform::Vec4 hat{0.2f, 0.22f, 0.3f, 1};     // cap, beanie or hard hat
  platform::Vec4 kit{0.35f, 0.22f, 0.12f, 1};   // bag, backpack or briefcase
  platform::Vec4 coatColor{0.6f, 0.46f, 0.3f, 1};
  float height = 1.8f;
  bool woman = false;
  bool longSleeves = false;
  // An open coat to mid-thigh over the shirt, which shows down the front.
  bool coat = false;
  Build build = Build::kAverage;
  Hair hairStyle = Hair::kShort;
  Headwear headwear = Headwear::kNone;
  Carrying carrying = Carrying::kNone;
  Outfit outfit = Outfit::kTrousers;
  bool vest = false;  // with it a soldier's kit: pouches, belt, pack and boots
  bool zombie = false;
  bool marked = false;
  bool armed = false;
  std::string gunKind;  // "pistol" draws a pistol; anything else a rifle
};

// A ragdoll's bodies in world space, each at the middle of its part.
struct StandInFrames {
  platform::Mat4 pelvis{1.0f}, chest{1.0f}, head{1.0f};
  platform::Mat4 arm[2], thigh[2], shin[2];  // left, right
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
    kLeftShoulder, kRightShoulder,
    kLeftPupil, kRightPupil, kLeftBrow, kRightBrow, kNose, kMouth, kLeftEar, kRightEar,
    kBodyParts  // gun parts, if any, then what the look adds
  };

  static void build(const platform::Mat4& root, const FigureLook& look, const FigurePose& pose,
                    std::vector<DrawItem>& out);
  // The person a ragdoll stands in for, laid on its bodies: no gun, no marker.
  static void buildStandIn(const StandInFrames& bodies, const FigureLook& look, std::vector<DrawItem>& out);
  // The figure as the scene holds it, posed from its AnimationPlayer.
  static void build(const platform::Figure& figure, std::vector<DrawItem>& out);
  // The habit (FigurePose) and the head start into its clip a figure of this
  // name has, so people playing one clip do not move as one.
  static int habitFor(std::string_view name);
  static FigurePose poseOf(const platform::Figure& figure);
  static FigureLook lookOf(const platform::Figure& figure);
  // The look of a figure named `name`: the Figure's own words and colours
  // where it gives them, else the same choice for the same name every time.
  static FigureLook lookFor(const platform::Figure& figure, std::string_view name);
  // The red marker over a marked figure's head, `size` metres tall.
  static DrawItem marker(const platform::Mat4& root, const FigureLook& look, float size);
};

}  // namespace render
