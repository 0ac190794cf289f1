// What the mission display shows of hits and return fire, and what the
// failure screen says, decided from the state the rules leave behind.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "characters/BloodPool.h"
#include "mission/FailureReason.h"
#include "mission/UnderFireDisplay.h"

namespace {

using game::UnderFireDisplay;
using platform::Vec3;

// Full health must give exactly zero, not merely a faint edge. For the lower values the test asks
// only for an order between results, so the curve itself can be retuned freely.
TEST(UnderFireDisplayTest, TheRedEdgeDeepensAsHealthDropsAndFlaresWithAHit) {
  EXPECT_EQ(UnderFireDisplay::edgeAlpha(100, false), 0.0f) << "unhurt: a clear view";
  float before = 0.0f;
  // The falling order matters: each alpha is compared with the one before it, starting from 0, so
  // health 85 must already show some edge.
  for (float health : {85.0f, 55.0f, 25.0f, 10.0f}) {
    const float alpha = UnderFireDisplay::edgeAlpha(health, false);
    EXPECT_GT(alpha, before) << health;
    EXPECT_GT(UnderFireDisplay::edgeAlpha(health, true), alpha) << health << ": a hit flares it";
    before = alpha;
  }
  // Health can end below zero after a hit; even with the flare on top, the alpha must not pass 1.
  EXPECT_LE(UnderFireDisplay::edgeAlpha(-20, true), 1.0f);
}

TEST(UnderFireDisplayTest, ThePointerTurnsTowardsTheShooter) {
  struct Case {
    const char* where;
    Vec3 toShooter;
    float degrees;  // counter-clockwise on screen
  } cases[] = {
      {"ahead", {0, 0, 10}, 0},       {"to the right", {10, 0, 0}, -90}, {"to the left", {-10, 0, 0}, 90},
      {"behind", {0, 0, -10}, 180},   {"ahead right", {5, 0, 5}, -45},
  };
  for (const Case& c : cases) {
    // The view's right is +x and its forward is +z, so a shooter at (10, 0, 0) needs a clockwise
    // quarter turn, which is -90 here.
    const float turn = UnderFireDisplay::pointerAngle({1, 0, 0}, {0, 0, 1}, c.toShooter);
    // A half turn may come out as 180 or -180, the same direction on screen, so both are folded to
    // 180 before the comparison.
    EXPECT_NEAR(std::abs(turn) == 180.0f ? 180.0f : turn, c.degrees, 0.01f) << c.where;
  }
  // The view turned round to face -x: a shooter along +z is now on its right.
  EXPECT_NEAR(UnderFireDisplay::pointerAngle({0, 0, 1}, {-1, 0, 0}, {0, 0, 10}), -90.0f, 0.01f);
}

TEST(FailureReasonTest, EachWayOfLosingHasItsOwnWords) {
  std::set<std::string> texts;
  for (auto reason : game::FailureReason::kAllReasons) texts.insert(game::FailureReason::textFor(reason));
  EXPECT_EQ(texts.size(), std::size(game::FailureReason::kAllReasons));
  EXPECT_NE(std::string(game::FailureReason::textFor(game::FailureReason::kCivilian)).find("civilian"), std::string::npos);
}

TEST(BloodPoolTest, APoolSpreadsFromAPatchToItsFullSizeAndStops) {
  game::BloodPool pool;
  EXPECT_FLOAT_EQ(pool.sizeAt(0), pool.startSize);
  float before = pool.sizeAt(0);
  for (float t : {0.5f, 1.0f, 2.0f, 2.9f}) {
    EXPECT_GT(pool.sizeAt(t), before) << t;
    before = pool.sizeAt(t);
  }
  EXPECT_FLOAT_EQ(pool.sizeAt(pool.spreadTime), 1.0f);
  // Long after the spread time the size must hold at 1 rather than go on growing.
  EXPECT_FLOAT_EQ(pool.sizeAt(60), 1.0f);
}

}  // namespace
