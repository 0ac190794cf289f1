/*
 * Pins down the random generator from both sides: exact values that every machine must reproduce,
 * and ranges and spread that any seed should respect. The seeds are fixed, so a run gives the same
 * verdict each time. Whole-number ranges leave out their upper end, while fractions may reach it.
 */
#include "platform/clock/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using platform::Random;

TEST(Random, TheSameSeedDrawsTheSameNumbersOnEveryMachine) {
  // Fixed values (the standard generator's first draws for seed 1 are
  // 1791095845, 4282876139, ...): a change here changes every seeded replay.
  Random random;
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.range(0, 100));
  // Each value is a raw draw's remainder: 1791095845 divided by 100 leaves 45, and 4282876139
  // leaves 39.
  EXPECT_EQ(ints, (std::vector<int>{45, 39, 24, 68, 63, 13, 91, 41}));
  random.seed(12345);
  EXPECT_EQ(random.range(4, 11), 5);
  // The divisor is the largest 32-bit value, so the biggest draw gives exactly 1.
  EXPECT_FLOAT_EQ(random.value(), 3823185381.0f / 4294967295.0f);

  // Mixing the three kinds of draw shows that each consumes equally many raw numbers in both
  // generators.
  Random a(99), b(99);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.range(-5, 5), b.range(-5, 5));
    ASSERT_EQ(a.value(), b.value());
    ASSERT_EQ(a.range(1.0f, 3.0f), b.range(1.0f, 3.0f));
  }
}

TEST(Random, WholeNumbersStayInTheirRange) {
  // The last two spans, 4294967295 and 3000000000, do not fit in an int.
  const struct {
    int min, max;  // max excluded
  } cases[] = {{0, 1}, {5, 10}, {4, 11}, {-3, 3}, {1, 4}, {INT_MIN, INT_MAX}, {-1000000000, 2000000000}};
  Random random(3);
  for (const auto& c : cases)
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
  // An empty range gives its lower end.
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 3), 5);
}

TEST(Random, EveryWholeNumberIsEquallyLikely) {
  Random random(5);
  const int kinds = 7, draws = 70000;
  std::vector<int> counts(kinds, 0);
  for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(random.range(0, kinds))];
  for (int c : counts) {
    // The even share is 70000 / 7 = 10000, so each count must lie between 9500 and 10500.
    EXPECT_GT(c, draws / kinds * 95 / 100);
    EXPECT_LT(c, draws / kinds * 105 / 100);
  }
}

TEST(Random, FractionsStayInTheirClosedRange) {
  Random random(8);
  // Both start at the opposite end, so the first draw replaces them.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = random.range(-2.5f, 7.5f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.5f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(random.range(3.0f, 3.0f), 3.0f);
}

}  // namespace
