// People from primitives: poses by clip name, blends, and the parts built
// for them.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/view/Camera.h"
#include "platform/view/Figure.h"
#include "platform/view/Shape.h"
#include "render/scene/FigureBuilder.h"
#include "render/scene/ScenePainter.h"

namespace {

using platform::Mat4;
using platform::Vec3;
using render::DrawItem;
using render::FigureBuilder;
using render::FigurePose;

// The fourth column of a model matrix is its translation, so this is where the part's own origin
// lands; the part's scale and turn don't affect it.
Vec3 centreOf(const DrawItem& d) { return Vec3(d.model[3]); }

// The lowest point of a part, from its eight box corners.
float lowest(const DrawItem& d) {
  // Starts far above any figure, so the first corner always replaces it.
  float y = 1e9f;
  // The three low bits of i pick the side on x, y and z: i = 5, binary 101, gives the corner (0.5,
  // -0.5, 0.5). Counting 0 to 7 visits each corner of the unit box once.
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    // The fourth component is 1 so that the translation counts; with 0 the result would be a
    // direction and not a height above the ground.
    y = std::min(y, Vec3(d.model * glm::vec4(corner, 1)).y);
  }
  return y;
}

// The identity root puts the figure's feet at the origin, so heights in these tests are read
// straight from the ground. The returned list is indexed by FigureBuilder's part constants, which
// works because the body's parts come first and in a fixed order.
std::vector<DrawItem> build(const FigurePose& pose, render::FigureLook look = {}) {
  std::vector<DrawItem> parts;
  FigureBuilder::build(Mat4(1.0f), look, pose, parts);
  return parts;
}

TEST(FigurePoseTest, ClipNamesChooseThePose) {
  const auto standing = build(FigurePose::forClip("idle", 0, 0, false));
  // The capital is deliberate input: other tests write "kneel", and falling back to the standing
  // pose here would fail the hip check below.
  const auto kneeling = build(FigurePose::forClip("Kneel", 0, 0, false));
  // Time and phase are both 0, so the body must already be down at the clip's first moment.
  const auto lying = build(FigurePose::forClip("death", 0, 0, false));
  const auto unknown = build(FigurePose::forClip("juggle", 0, 0, false));
  // An unarmed figure with no props has the body's parts and nothing more. The assertion also
  // stops the test before the part constants index a list that is too short.
  ASSERT_EQ(standing.size(), size_t(FigureBuilder::kBodyParts));
  // Standing: shoes on the ground, head at about the figure's height.
  EXPECT_NEAR(lowest(standing[FigureBuilder::kLeftShoe]), 0, 0.03f);
  EXPECT_NEAR(centreOf(standing[FigureBuilder::kHead]).y, 1.68f, 0.08f);
  // Compared with the standing hips and not with a fixed height, so the check holds if the body's
  // proportions are adjusted.
  EXPECT_LT(centreOf(kneeling[FigureBuilder::kHips]).y, centreOf(standing[FigureBuilder::kHips]).y - 0.3f);
  EXPECT_LT(centreOf(lying[FigureBuilder::kHead]).y, 0.4f);
  // The matrices must be exactly equal: an unknown clip name gives the same pose as "idle", not
  // merely a similar one.
  for (size_t i = 0; i < standing.size(); ++i) EXPECT_EQ(unknown[i].model, standing[i].model) << "part " << i;
  // A figure twice as tall stands twice as high.
  render::FigureLook tall;
  // Twice the default 1.8 m. The head's centre, about 1.68 when standing, must then come to about
  // 3.36, so its height scales in step with the figure's.
  tall.height = 3.6f;
  EXPECT_NEAR(centreOf(build(FigurePose::forClip("idle", 0, 0, false), tall)[FigureBuilder::kHead]).y,
              2 * centreOf(standing[FigureBuilder::kHead]).y, 1e-3f);
}

TEST(FigurePoseTest, WalkingLegsSwapEveryHalfStride) {
  // "rifle walk" must swing the legs as "walk" does, so a longer clip name still has to find its
  // gait.
  for (const char* clip : {"walk", "run", "rifle walk"}) {
    // The third argument is the place in the stride, from 0 to 1. At 0.25 and 0.75 the two poses
    // are half a stride apart, which is where the legs should have changed places.
    const FigurePose a = FigurePose::forClip(clip, 0, 0.25f, false);
    const FigurePose b = FigurePose::forClip(clip, 0, 0.75f, false);
    EXPECT_GT(a.hipSwing[FigurePose::kLeft], 10) << clip;
    EXPECT_LT(a.hipSwing[FigurePose::kRight], -10) << clip;
    // Left at one moment equals right half a stride later, so both legs swing equally far. The
    // zombies' shamble breaks this on purpose and has its own test.
    EXPECT_NEAR(a.hipSwing[FigurePose::kLeft], b.hipSwing[FigurePose::kRight], 1e-3f) << clip;
    EXPECT_NEAR(a.hipSwing[FigurePose::kRight], b.hipSwing[FigurePose::kLeft], 1e-3f) << clip;
  }
  // Both are taken at the same place in the stride, so only the gait can make the difference: a
  // run must swing the leg wider than a walk.
  EXPECT_GT(FigurePose::forClip("run", 0, 0.25f, false).hipSwing[0], FigurePose::forClip("walk", 0, 0.25f, false).hipSwing[0]);
}

TEST(FigurePoseTest, BlendRunsStraightBetweenTwoPoses) {
  const FigurePose a = FigurePose::forClip("idle", 0, 0, false), b = FigurePose::forClip("kneel", 0, 0, false);
  const FigurePose mid = FigurePose::blend(a, b, 0.5f);
  // At weights 0 and 1 the blend must give back its two ends, or a cross-fade would jump as it
  // starts or finishes.
  EXPECT_FLOAT_EQ(FigurePose::blend(a, b, 0).pelvisDrop, a.pelvisDrop);
  EXPECT_FLOAT_EQ(FigurePose::blend(a, b, 1).pelvisDrop, b.pelvisDrop);
  EXPECT_FLOAT_EQ(mid.pelvisDrop, (a.pelvisDrop + b.pelvisDrop) / 2);
  // Index 1 is the same leg as kRight, so this also covers the values kept per side and not just
  // the single ones.
  EXPECT_FLOAT_EQ(mid.knee[FigurePose::kRight], (a.knee[1] + b.knee[1]) / 2);
}

TEST(FigurePoseTest, ArmedFiguresCarryAGunAndAimItWhenShooting) {
  render::FigureLook armed;
  armed.armed = true;
  // Being armed is said twice: to the pose, which places the arms, and to the look, which adds the
  // gun's parts. Both have to agree for the gun to sit in the hands.
  const auto carrying = build(FigurePose::forClip("idle", 0, 0, true), armed);
  const auto aiming = build(FigurePose::forClip("shoot", 0, 0.5f, true), armed);
  // The gun's parts follow the body's, so index kBodyParts is the first of them. This makes sure
  // that it exists before it is read below.
  ASSERT_GT(carrying.size(), size_t(FigureBuilder::kBodyParts));
  // A pose moves parts but does not change which gun parts there are; equal sizes also make the
  // same index valid in the aiming list.
  ASSERT_EQ(aiming.size(), carrying.size());
  // Aimed, the rifle's receiver points straight ahead (+z) at shoulder height.
  const Vec3 forward = glm::normalize(Vec3(aiming[FigureBuilder::kBodyParts].model[2]));
  // The third column is where the part's own z axis points, and normalising removes the part's
  // length from it. Above 0.95 means within about 18 degrees of straight ahead.
  EXPECT_GT(forward.z, 0.95f);
  EXPECT_GT(centreOf(aiming[FigureBuilder::kBodyParts]).y, 1.3f);
  const Vec3 carried = glm::normalize(Vec3(carrying[FigureBuilder::kBodyParts].model[2]));
  // Below 0.8 is at least about 37 degrees off straight ahead, so a carried rifle cannot be
  // mistaken for an aimed one.
  EXPECT_LT(carried.z, 0.8f);
  // A pistol is a single part, so the count is exactly one over the body's.
  armed.gunKind = "pistol";
  EXPECT_EQ(build(FigurePose::forClip("idle", 0, 0, true), armed).size(), size_t(FigureBuilder::kBodyParts) + 1);
}

// Standing and walking, whatever the habit and the moment: the feet stay on
// the ground (no floating or sinking as the weight shifts and the hips sway).
TEST(FigurePoseTest, FeetStayOnTheGroundAsTheWeightShifts) {
  render::FigureLook look;
  for (const char* clip : {"idle", "walk", "rifleidle", "shamble"})
    for (int habit = 0; habit < FigurePose::kHabits; ++habit)
      for (float t = 0; t < 12; t += 0.7f) {
        // Steps of 0.7 s are not a whole number of strides, so the fractional part runs through 0,
        // 0.7, 0.4, 0.1 and so on, sampling different places in the walk as well as different
        // times.
        const auto parts = build(FigurePose::forClip(clip, t, std::fmod(t, 1.0f), false, false, habit), look);
        // The lower shoe counts, because a walking figure lifts one foot while the other carries
        // it.
        const float feet = std::min(lowest(parts[FigureBuilder::kLeftShoe]), lowest(parts[FigureBuilder::kRightShoe]));
        // An assertion and not an expectation, so that a broken pose stops at its first clip,
        // habit and moment instead of reporting every later one.
        ASSERT_NEAR(feet, 0, 0.035f) << clip << " habit " << habit << " at " << t;
      }
  // The weight goes from one foot to the other and the head looks round.
  float leftMost = 0, rightMost = 0, lookLeft = 0, lookRight = 0;
  // The extremes all start at 0, so the checks below pass only if the hips and the head really go
  // to both sides within the 20 seconds.
  for (float t = 0; t < 20; t += 0.25f) {
    const FigurePose p = FigurePose::forClip("idle", t, 0, false);
    leftMost = std::min(leftMost, p.hipShift), rightMost = std::max(rightMost, p.hipShift);
    lookLeft = std::min(lookLeft, p.headYaw), lookRight = std::max(lookRight, p.headYaw);
  }
  EXPECT_LT(leftMost, -0.008f);
  EXPECT_GT(rightMost, 0.008f);
  EXPECT_LT(lookLeft, -30);
  EXPECT_GT(lookRight, 30);
}

// People standing about differ by habit: a smoker's hand comes up to the
// mouth now and then, folded arms cross in front of the chest, hands on the
// hips rest there; with a phone one texts, one holds it to the ear.
TEST(FigurePoseTest, HabitsShowInTheHands) {
  const auto at = [](const std::vector<DrawItem>& parts, int part) { return centreOf(parts[size_t(part)]); };
  float nearest = 1;
  bool cigarette = false;
  // The hand is at the mouth only part of the time, so the closest approach is sought over 7
  // seconds in steps of a tenth; a single moment could miss it.
  for (float t = 0; t < 7; t += 0.1f) {
    const auto parts = build(FigurePose::forClip("idle", t, 0, false, false, FigurePose::kSmoke));
    nearest = std::min(nearest, glm::length(at(parts, FigureBuilder::kRightHand) - at(parts, FigureBuilder::kMouth)));
    // Smoking adds exactly two parts to the body. One sighting is enough, and the flag then stays
    // set.
    cigarette = cigarette || parts.size() == size_t(FigureBuilder::kBodyParts) + 2;
  }
  EXPECT_LT(nearest, 0.12f);
  EXPECT_TRUE(cigarette);
  // The same figure with another habit has no extra parts, so the cigarette comes from the habit
  // and not from the idle clip.
  EXPECT_EQ(build(FigurePose::forClip("idle", 3, 0, false, false, FigurePose::kLookRound)).size(),
            size_t(FigureBuilder::kBodyParts));

  const auto folded = build(FigurePose::forClip("idle", 1, 0, false, false, FigurePose::kArmsFolded));
  // The torso's centre stands for the chest, so the hands are judged against this pose's own body
  // and not against fixed heights.
  const Vec3 chest = at(folded, FigureBuilder::kTorso);
  for (int hand : {FigureBuilder::kLeftHand, FigureBuilder::kRightHand}) {
    EXPECT_GT(at(folded, hand).z, chest.z + 0.1f) << "in front";
    EXPECT_NEAR(at(folded, hand).y, chest.y, 0.2f);
  }
  // The figure's right is +x, so a right hand hanging at its side would have a clearly positive x.
  // Staying under 0.05 means that it has reached the middle of the body or beyond; the left hand
  // is checked as the mirror image.
  EXPECT_LT(at(folded, FigureBuilder::kRightHand).x, 0.05f) << "the right hand across to the left";
  EXPECT_GT(at(folded, FigureBuilder::kLeftHand).x, -0.05f);

  const auto hips = build(FigurePose::forClip("idle", 1, 0, false, false, FigurePose::kHandsOnHips));
  for (int hand : {FigureBuilder::kLeftHand, FigureBuilder::kRightHand}) {
    EXPECT_NEAR(at(hips, hand).y, at(hips, FigureBuilder::kHips).y + 0.08f, 0.12f);
    // The absolute value lets one check serve both sides: each hand must be 0.12 to 0.28 m from
    // the middle line.
    EXPECT_NEAR(std::abs(at(hips, hand).x), 0.2f, 0.08f);
  }

  // The fifth argument puts a phone in the hand, and the habit number then chooses how it is used:
  // 1 holds it to the ear, 0 texts with it well away from the head.
  const auto ear = [&](int habit) {
    const auto parts = build(FigurePose::forClip("idle", 1, 0, false, true, habit));
    return glm::length(at(parts, FigureBuilder::kRightHand) - at(parts, FigureBuilder::kRightEar));
  };
  EXPECT_LT(ear(1), 0.15f);
  EXPECT_GT(ear(0), 0.3f);
}

// Alerted soldiers aim standing or on one knee; zombies shamble with one leg
// dragging and the body lurching, arms held out ahead.
TEST(FigurePoseTest, SoldiersKneelOrStandToAimAndZombiesShamble) {
  render::FigureLook soldier;
  soldier.armed = true;
  // For an alerted soldier the last argument chooses the stance: 0 stands and 1 kneels. It is the
  // same habit number that picks smoking or folded arms in the idle clip, so its meaning depends
  // on the clip.
  const auto standing = build(FigurePose::forClip("shoot", 0, 0.5f, true, false, 0), soldier);
  const auto kneeling = build(FigurePose::forClip("shoot", 0, 0.5f, true, false, 1), soldier);
  EXPECT_LT(centreOf(kneeling[FigureBuilder::kHips]).y, centreOf(standing[FigureBuilder::kHips]).y - 0.3f);
  for (const auto* parts : {&standing, &kneeling})
    EXPECT_GT(glm::normalize(Vec3((*parts)[FigureBuilder::kBodyParts].model[2])).z, 0.95f) << "the rifle points ahead";

  float leftStride = 0, rightStride = 0, roll = 0;
  // Time stays at 0 while the phase runs through one whole stride in steps of 0.05, so the peaks
  // come from the gait alone.
  for (float t = 0; t < 1; t += 0.05f) {
    const FigurePose p = FigurePose::forClip("shamble", 0, t, false);
    leftStride = std::max(leftStride, std::abs(p.hipSwing[FigurePose::kLeft]));
    rightStride = std::max(rightStride, std::abs(p.hipSwing[FigurePose::kRight]));
    roll = std::max(roll, std::abs(p.spineRoll));
  }
  // A ratio and not fixed angles: if the left leg peaks at 18, the right must stay under 10.
  EXPECT_GT(leftStride, 1.8f * rightStride) << "one leg drags";
  EXPECT_GT(roll, 5);
}

// Joins the test framework's fixture with the helper that loads and runs a scene, for tests that
// need real objects and not just poses.
struct FigureSceneTest : ::testing::Test, rendertest::SceneEngine {};

// A zombie walking a path shambles with its arms out, and people playing one
// clip do not move in step.
TEST_F(FigureSceneTest, ZombiesShambleAndACrowdDoesNotMoveAsOne) {
  // The text ends by closing the animation, the component list and the person, so Anna and Bert
  // can each be finished with it; the outer list is closed once, at the end.
  const std::string idle = R"([{"name": "idle", "length": 2, "loop": true}], "playAutomatically": "idle"}]})";
  load(R"([{"name": "Dead", "components": [{"type": "Figure", "zombie": true},
             {"type": "Animation", "clips": [{"name": "walk", "length": 1.6, "loop": true}], "playAutomatically": "walk"}]},
           {"name": "Anna", "components": [{"type": "Figure"}, {"type": "Animation", "clips": )" + idle + R"(,
           {"name": "Bert", "components": [{"type": "Figure"}, {"type": "Animation", "clips": )" + idle + "]");
  engine.frames(10);
  // The scene gives the dead man the ordinary "walk" clip. That his arms come up shows that being
  // a zombie overrides the pose the clip name would choose.
  const FigurePose zombie = FigureBuilder::poseOf(*get<platform::Figure>("/Dead"));
  EXPECT_GT(zombie.shoulderSwing[FigurePose::kLeft], 60);
  EXPECT_GT(zombie.shoulderSwing[FigurePose::kRight], 60);
  EXPECT_GT(zombie.headRoll, 8);
  EXPECT_GT(zombie.spineLean, 10);
  const FigurePose anna = FigureBuilder::poseOf(*get<platform::Figure>("/Anna"));
  const FigurePose bert = FigureBuilder::poseOf(*get<platform::Figure>("/Bert"));
  // Both started the same clip at the same moment, so without an offset per person the two head
  // turns would be equal.
  EXPECT_NE(anna.headYaw, bert.headYaw);
}


TEST_F(FigureSceneTest, ThePoseFollowsTheAnimationPlayerAndItsCrossFade) {
  load(R"([{"name": "Man", "position": [2, 0, 3], "components": [{"type": "Figure"},
           {"type": "Animation", "clips": [{"name": "idle", "length": 2, "loop": true},
                                          {"name": "kneel", "length": 1, "loop": true}], "playAutomatically": "idle"}]}])");
  auto* figure = get<platform::Figure>("/Man");
  auto* anim = get<platform::AnimationPlayer>("/Man");
  // Lets the automatic clip start, so that the fade below has a pose to leave from.
  engine.frames(2);
  EXPECT_FLOAT_EQ(FigureBuilder::poseOf(*figure).pelvisDrop, 0);
  anim->crossFade("kneel", 0.5f);
  engine.frames(10);  // half way through the fade
  const float drop = FigureBuilder::poseOf(*figure).pelvisDrop;
  // The complete kneel serves as the measure. The wide band from 30 to 70 percent of it asks for a
  // pose clearly between the two, without fixing the exact blend.
  const float full = FigurePose::forClip("kneel", 0, 0, false).pelvisDrop;
  EXPECT_GT(drop, full * 0.3f);
  EXPECT_LT(drop, full * 0.7f);
  std::vector<DrawItem> parts;
  // This overload takes the pose, the look and the place from the figure itself, unlike the one
  // used by build() above, which is handed each of them.
  FigureBuilder::build(*figure, parts);
  EXPECT_NEAR(centreOf(parts[FigureBuilder::kHips]).x, 2, 0.2f);  // placed by its object
  EXPECT_NEAR(centreOf(parts[FigureBuilder::kHips]).z, 3, 0.2f);
}

// What the name chooses is the same every time and differs between names;
// what the scene says wins.
TEST_F(FigureSceneTest, TheNameChoosesTheLookTheSceneLeavesOpen) {
  std::string objects = R"([{"name": "Set", "components": [{"type": "Figure", "body": "woman", "build": "heavy",
      "hair": "bald", "headwear": "helmet", "carrying": "briefcase", "outfit": "dress", "height": 1.7, "skinColor": [0.5, 0.4, 0.3, 1]}]})";
  // These people have nothing but a name, so whatever differs between them must come from it.
  for (int i = 0; i < 40; ++i)
    objects += R"(, {"name": "Person)" + std::to_string(i) + R"(", "components": [{"type": "Figure"}]})";
  load(objects + "]");
  const render::FigureLook set = FigureBuilder::lookOf(*get<platform::Figure>("/Set"));
  EXPECT_TRUE(set.woman);
  EXPECT_EQ(set.build, render::FigureLook::Build::kHeavy);
  EXPECT_EQ(set.hairStyle, render::FigureLook::Hair::kBald);
  EXPECT_EQ(set.headwear, render::FigureLook::Headwear::kHelmet);
  EXPECT_EQ(set.carrying, render::FigureLook::Carrying::kBriefcase);
  EXPECT_FLOAT_EQ(set.height, 1.7f);
  EXPECT_EQ(set.skin, platform::Vec4(0.5f, 0.4f, 0.3f, 1));
  EXPECT_EQ(set.outfit, render::FigureLook::Outfit::kDress);
  int women = 0, heavy = 0, hats = 0, bags = 0, skirts = 0;
  std::vector<float> heights;
  for (int i = 0; i < 40; ++i) {
    const auto* figure = get<platform::Figure>(("/Person" + std::to_string(i)).c_str());
    const render::FigureLook look = FigureBuilder::lookOf(*figure);
    // Passing the name by hand must give the same look as reading it from the object, which shows
    // that the choice depends on the name and not on the call.
    const render::FigureLook again = FigureBuilder::lookFor(*figure, "Person" + std::to_string(i));
    EXPECT_EQ(look.skin, again.skin);
    EXPECT_EQ(look.height, again.height);
    EXPECT_GT(look.skin.a, 0);
    EXPECT_GT(look.height, 1.5f);
    EXPECT_LT(look.height, 2.0f);
    women += look.woman;
    heavy += look.build == render::FigureLook::Build::kHeavy;
    hats += look.headwear != render::FigureLook::Headwear::kNone;
    bags += look.carrying != render::FigureLook::Carrying::kNone;
    skirts += look.outfit != render::FigureLook::Outfit::kTrousers;
    EXPECT_TRUE(look.woman || look.outfit == render::FigureLook::Outfit::kTrousers) << "only women are given skirts";
    heights.push_back(look.height);
  }
  // Only women can be counted here, as checked above, so some skirts but fewer than women means
  // that some women wear trousers.
  EXPECT_GT(skirts, 0);
  EXPECT_LT(skirts, women);
  // Of 40 people, 3 to 29 must have each trait, which catches a choice that is made for nobody or
  // for nearly everybody. The names are fixed, so the counts do not vary between runs.
  for (int n : {women, heavy, hats, bags}) {
    EXPECT_GT(n, 2);
    EXPECT_LT(n, 30);
  }
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()), 0.15f);
}

// The looks the name adds go only to those who can wear them: a coat never
// to a soldier, an armed man, a zombie, a woman in a dress or a marked
// target (whose shirt a briefing may name); brimmed hats never to the
// armed; handbags only to women. Among a street of names each shows up.
TEST_F(FigureSceneTest, CoatsHatsAndBagsGoOnlyToThoseWhoCanWearThem) {
  using render::FigureLook;
  // The fields are JSON text added to the figure. The two flags give permission and not a promise:
  // false forbids the garment, true demands nothing by itself.
  struct Kind {
    const char* fields;
    bool mayCoat, mayHat;
  } kinds[] = {{R"("vest": true, "armed": true)", false, false},
               {R"("armed": true)", false, false},
               {R"("zombie": true)", false, false},
               {R"("body": "woman", "outfit": "dress")", false, true},
               {R"("marked": true)", false, true},
               {"", true, true}};
  for (const Kind& kind : kinds) {
    std::string objects = "[";
    // The same sixty names are used for every kind, so a difference in the counts comes from the
    // fields and not from the names.
    for (int i = 0; i < 60; ++i)
      objects += std::string(i ? ", " : "") + R"({"name": "Person)" + std::to_string(i) +
                 R"(", "components": [{"type": "Figure")" + (*kind.fields ? std::string(", ") + kind.fields : "") + "}]}";
    load(objects + "]");
    int coats = 0, hats = 0, handbags = 0, backpacks = 0;
    for (int i = 0; i < 60; ++i) {
      const FigureLook look = FigureBuilder::lookOf(*get<platform::Figure>(("/Person" + std::to_string(i)).c_str()));
      coats += look.coat;
      hats += look.headwear == FigureLook::Headwear::kHat;
      backpacks += look.carrying == FigureLook::Carrying::kBackpack;
      handbags += look.carrying == FigureLook::Carrying::kHandbag;
      EXPECT_TRUE(look.woman || look.carrying != FigureLook::Carrying::kHandbag) << kind.fields;
    }
    EXPECT_TRUE(kind.mayCoat || coats == 0) << kind.fields << ": " << coats << " coats";
    EXPECT_TRUE(kind.mayHat || hats == 0) << kind.fields << ": " << hats << " brimmed hats";
    // Kinds with fields of their own are only checked for what they must not wear; the spread
    // below is asked of plain civilians alone.
    if (*kind.fields) continue;
    // Civilians left to their names: some of each, never most.
    for (int n : {coats, hats, backpacks, handbags}) {
      // From 2 to 19 of the 60, so each item turns up more than once yet on fewer than a third of
      // the people.
      EXPECT_GT(n, 1);
      EXPECT_LT(n, 20);
    }
  }
}

// A shirt in a skin tone never goes over skin of that tone (from afar it
// reads as a bare chest); a skin the scene sets is kept whatever the shirt.
TEST_F(FigureSceneTest, TheSkinChosenFromTheNameIsNotTheShirtsColour) {
  for (const char* shirt : {"[0.7, 0.51, 0.35, 1]", "[0.96, 0.8, 0.69, 1]", "[0.4, 0.26, 0.17, 1]", "[0.7, 0.45, 0.3, 1]"}) {
    // This person's skin equals the first shirt exactly, the hardest case for the rule that the
    // scene's own choice wins.
    std::string objects = R"([{"name": "Set", "components": [{"type": "Figure", "skinColor": [0.7, 0.51, 0.35, 1], "shirtColor": )" +
                          std::string(shirt) + "}]}";
    for (int i = 0; i < 40; ++i)
      objects += R"(, {"name": "Person)" + std::to_string(i) + R"(", "components": [{"type": "Figure", "shirtColor": )" +
                 shirt + "}]}";
    load(objects + "]");
    EXPECT_EQ(FigureBuilder::lookOf(*get<platform::Figure>("/Set")).skin, platform::Vec4(0.7f, 0.51f, 0.35f, 1));
    for (int i = 0; i < 40; ++i) {
      const render::FigureLook look = FigureBuilder::lookOf(*get<platform::Figure>(("/Person" + std::to_string(i)).c_str()));
      // The distance is taken over red, green and blue, without alpha. A skin of (0.7, 0.51, 0.35)
      // under the shirt (0.7, 0.45, 0.3) would be about 0.08 away, so it must not be chosen there.
      EXPECT_GE(glm::length(Vec3(look.skin) - Vec3(look.shirt)), 0.15f) << shirt << " on Person" << i;
    }
  }
}

// A ragdoll that appears where a person stood is drawn as that person,
// without the gun and the marker, instead of its plain shapes.
TEST_F(FigureSceneTest, ARagdollStandsInForThePersonWhoFell) {
  // The text begins inside a component list and closes its person, so the same ragdoll can be
  // given to two objects. Blood hangs beside the pelvis and is not one of the limbs.
  const std::string ragdoll = R"({"type": "Figure", "standIn": true}], "children": [
      {"name": "Pelvis", "position": [0, 1, 0], "components": [{"type": "Shape"}], "children": [
        {"name": "Chest", "position": [0, 0.33, 0], "components": [{"type": "Shape"}], "children": [
          {"name": "Head", "position": [0, 0.36, 0], "components": [{"type": "Shape"}]},
          {"name": "ArmL", "position": [-0.27, -0.1, 0], "components": [{"type": "Shape"}]},
          {"name": "ArmR", "position": [0.27, -0.1, 0], "components": [{"type": "Shape"}]}]},
        {"name": "ThighL", "position": [-0.1, -0.32, 0], "children": [{"name": "ShinL", "position": [0, -0.45, 0]}]},
        {"name": "ThighR", "position": [0.1, -0.32, 0], "children": [{"name": "ShinR", "position": [0, -0.45, 0]}]}]},
      {"name": "Blood", "components": [{"type": "Shape"}]}]})";
  load(R"([{"name": "Cam", "tag": "MainCamera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
           {"name": "Guard", "position": [3, 0, 0], "components": [{"type": "Figure", "armed": true, "marked": true,
             "shirtColor": [0.9, 0.1, 0.1, 1]}]},
           {"name": "Fallen", "position": [3, 0, 0], "components": [)" + ragdoll + R"(,
           {"name": "Lonely", "position": [-3, 0, 0], "components": [)" + ragdoll + "]");
  // Fallen lies at exactly the Guard's position while Lonely has nobody near, which is the only
  // difference between the two ragdolls besides their names.
  const auto* stand = get<platform::Figure>("/Fallen");
  ASSERT_TRUE(stand->enabled());
  EXPECT_EQ(stand->shirtColor, platform::Vec4(0.9f, 0.1f, 0.1f, 1));
  // The look is drawn from this name and not from the ragdoll's own; otherwise the skin chosen for
  // "Fallen" could differ from the one the Guard had.
  EXPECT_EQ(stand->lookName, "Guard");
  EXPECT_FALSE(stand->armed);
  EXPECT_FALSE(stand->marked);
  EXPECT_EQ(FigureBuilder::lookOf(*stand).skin, FigureBuilder::lookOf(*get<platform::Figure>("/Guard")).skin);
  // The body's plain shapes give way to the drawn person, but a shape that is not part of the body
  // stays visible.
  EXPECT_FALSE(get<platform::Shape>("/Fallen/Pelvis/Chest/Head")->enabled());
  EXPECT_TRUE(get<platform::Shape>("/Fallen/Blood")->enabled());
  // With nobody at its spot it stays the plain ragdoll.
  EXPECT_FALSE(get<platform::Figure>("/Lonely")->enabled());
  EXPECT_TRUE(get<platform::Shape>("/Lonely/Pelvis/Chest/Head")->enabled());

  find("/Guard")->setActive(false);  // as at a death
  render::SceneDrawList list;
  platform::Camera* camera = platform::Camera::main(scene());
  render::ScenePainter::collect(scene(), *camera, render::CameraView::of(*camera, 16.0f / 9.0f),
                                render::RenderQuality::forLevel(2), list);
  // With the Guard inactive and Lonely's figure disabled, the only person left to draw is Fallen.
  // The assertion also protects the index on the next line.
  ASSERT_EQ(list.figures.size(), 1u);
  EXPECT_GE(list.figures[0].count, size_t(FigureBuilder::kBodyParts));
  // The gun is recognised by its colour alone, so a change to that colour has to be made here as
  // well.
  for (const DrawItem& part : list.figureParts)  // no gun
    EXPECT_NE(part.color, platform::Vec4(0.13f, 0.14f, 0.15f, 1));
  // The height follows the ragdoll's bones: pelvis 1, chest 0.33 above it and head 0.36 above that
  // make 1.69. The x of 3 comes from the object's own position.
  EXPECT_NEAR(centreOf(list.figureParts[FigureBuilder::kHead]).y, 1.69f, 0.05f);
  EXPECT_NEAR(centreOf(list.figureParts[FigureBuilder::kHead]).x, 3, 0.05f);
  EXPECT_NEAR(lowest(list.figureParts[FigureBuilder::kLeftShoe]), 0, 0.05f);
  for (const DrawItem& item : list.opaque) EXPECT_FALSE(item.unlit) << "no marker on the fallen";
}

}  // namespace
