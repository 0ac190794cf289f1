/*
 * Checks that a clock follows real local time until it is set or advanced, and from then on moves
 * only through advance. Both calls return whether the new moment fits the range of years 1 to
 * 9999. A refused move leaves the time as it was.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

using platform::Clock;
using platform::DateTime;

TEST(Clock, RunsOnRealLocalTimeUntilSet) {
  Clock clock;
  EXPECT_FALSE(clock.fixed());
  const std::time_t raw = std::time(nullptr);
  std::tm local{};
  localtime_r(&raw, &local);
  // std::tm counts years from 1900 and months from 0.
  const DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec};
  // Read around one real moment; a second boundary may fall in between.
  EXPECT_LE(std::llabs(platform::secondsBetween(expected, clock.now())), 2);
}

TEST(Clock, ASetClockStandsStillAndMovesOnlyWhenAdvanced) {
  Clock clock;
  const DateTime start{2017, 8, 16, 14, 23, 0};
  clock.set(start);
  EXPECT_TRUE(clock.fixed());
  EXPECT_EQ(clock.now(), start);
  clock.advance(0.6);
  EXPECT_EQ(clock.now(), start) << "less than a second has passed";
  // The unused 0.6 s is kept, so the total of 1.2 s moves the clock by one whole second.
  clock.advance(0.6);  // fractions add up
  EXPECT_EQ(clock.now(), (DateTime{2017, 8, 16, 14, 23, 1}));
  clock.advance(11 * 3600.0);
  EXPECT_EQ(clock.now(), (DateTime{2017, 8, 17, 1, 23, 1}));
  clock.advance(-86400.0 * 2);
  EXPECT_EQ(clock.now(), (DateTime{2017, 8, 15, 1, 23, 1}));
}

TEST(Clock, AdvancingARealClockFixesIt) {
  Clock clock;
  const DateTime before = clock.now();
  clock.advance(3600);
  EXPECT_TRUE(clock.fixed());
  const int64_t moved = platform::secondsBetween(before, clock.now());
  EXPECT_GE(moved, 3600);
  // The spare two seconds allow for real time passing between the readings.
  EXPECT_LE(moved, 3602);
}

}  // namespace

namespace {

TEST(Clock, RefusesMovesBeyondTheDateTimeRange) {
  platform::Clock clock;
  ASSERT_TRUE(clock.set(DateTime{9999, 12, 31, 23, 0, 0}));
  EXPECT_FALSE(clock.advance(3600.0));
  // Neither this value nor infinity fits a 64-bit integer, so the range has to be checked before
  // converting.
  EXPECT_FALSE(clock.advance(1e300));
  EXPECT_FALSE(clock.advance(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(clock.now(), (DateTime{9999, 12, 31, 23, 0, 0})) << "a refused move changes nothing";
  EXPECT_TRUE(clock.advance(3599.0));
  EXPECT_EQ(platform::formatDateTime(clock.now()), "12/31/9999 11:59:59 PM");
  EXPECT_FALSE(clock.set(DateTime{10000, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(clock.set(DateTime{1, 1, 1, 0, 0, 0}));
  EXPECT_FALSE(clock.advance(-1.0));
}

}  // namespace
