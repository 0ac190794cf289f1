/*
 * Exercises the calendar code: writing a moment as text, reading text back, and converting between
 * moments and a count of seconds. The tables pin down single cases, while the loops check round
 * trips over random, daily and boundary moments. The tests rely on one another's rules, since the
 * formatter may write only what the parser accepts. Seconds know no time zone, and results beyond
 * years 1 to 9999 stop at the ends of that range.
 */
#include "platform/clock/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/clock/Random.h"

namespace {

using platform::DateTime;
using platform::formatDateTime;
using platform::parseDateTime;

// Left-out time parts mean midnight, which is also what the parser returns for a date alone.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime{y, mo, d, h, mi, s}; }

// Failure messages use this instead of formatDateTime, so they show the raw fields even when the
// formatter is what is broken.
std::string show(const DateTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
         std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

TEST(DateTime, FormatsTheStoredTextForm) {
  // Hours 0 and 12 both print as 12 and differ only in AM or PM; 14 prints as 2 PM. Minutes and
  // seconds take two digits and the year four, so 987 becomes 0987.
  const struct {
    DateTime t;
    const char* text;
  } cases[] = {
      {at(2017, 8, 16, 14, 23, 0), "8/16/2017 2:23:00 PM"},
      {at(2020, 1, 1, 0, 0, 5), "1/1/2020 12:00:05 AM"},   // midnight hour is 12 AM
      {at(2020, 1, 1, 12, 0, 0), "1/1/2020 12:00:00 PM"},  // noon is 12 PM
      {at(2020, 1, 1, 11, 59, 59), "1/1/2020 11:59:59 AM"},
      {at(1999, 12, 31, 23, 9, 7), "12/31/1999 11:09:07 PM"},
      {at(987, 3, 4, 1, 2, 3), "3/4/0987 1:02:03 AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDateTime(c.t), c.text);
}

TEST(DateTime, ParsesEveryAcceptedForm) {
  // The slash form may leave out seconds, the whole time or the AM/PM mark, which ignores case and
  // needs no space before it. The dash form is 24-hour, takes a space or a T before the time, and
  // drops fractions of a second: .987 reads as 0.
  const struct {
    const char* text;
    DateTime t;
  } cases[] = {
      {"8/16/2017 2:23:00 PM", at(2017, 8, 16, 14, 23, 0)},
      {"8/16/2017 2:23 pm", at(2017, 8, 16, 14, 23, 0)},
      {"08/06/2017 02:23:09 Am", at(2017, 8, 6, 2, 23, 9)},
      {"8/16/2017 2:23:00PM", at(2017, 8, 16, 14, 23, 0)},
      {"1/1/2020 12:00:05 AM", at(2020, 1, 1, 0, 0, 5)},
      {"1/1/2020 12:30:00 PM", at(2020, 1, 1, 12, 30, 0)},
      {"8/16/2017 14:23:00", at(2017, 8, 16, 14, 23, 0)},
      {"8/16/2017", at(2017, 8, 16)},
      {"  8/16/2017 2:23:00 PM  ", at(2017, 8, 16, 14, 23, 0)},
      {"2017-08-16 14:23:00", at(2017, 8, 16, 14, 23, 0)},
      {"2017-08-16T14:23:00", at(2017, 8, 16, 14, 23, 0)},
      {"2017-08-16T14:23", at(2017, 8, 16, 14, 23, 0)},
      {"2017-08-16 14:23:00.987", at(2017, 8, 16, 14, 23, 0)},
      {"2017-08-16", at(2017, 8, 16)},
      {"2/29/2020 0:00:00", at(2020, 2, 29)},
      {"2000-02-29 23:59:59", at(2000, 2, 29, 23, 59, 59)},
  };
  for (const auto& c : cases) {
    const auto parsed = parseDateTime(c.text);
    // This has to be an ASSERT, because reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.t) << c.text << " read as " << show(*parsed);
  }
}

TEST(DateTime, RejectsMalformedAndOutOfRangeText) {
  // Besides bad shapes, the list holds dates that do not exist, such as 2/29/1900: a century year
  // is a leap year only when 400 divides it. It also holds hours that contradict their mark, like
  // 13 PM and 0 AM, and digit runs too long for an int.
  const char* cases[] = {
      "", "   ", "abc", "8/16/17 2:23:00 PM", "8-16-2017", "2017/08/16",
      "13/1/2017 1:00:00 PM", "0/1/2017", "2/30/2017", "2/29/2019", "2/29/1900", "4/31/2017", "1/0/2017",
      "8/16/2017 13:00:00 PM", "8/16/2017 0:30:00 AM", "8/16/2017 24:00:00", "8/16/2017 2:60:00 PM",
      "8/16/2017 2:23:60 PM", "8/16/2017 2:3:00 PM", "8/16/2017 2:23:0 PM", "8/16/2017 2 PM", "8/16/2017 2:23:00 XM",
      "8/16/2017 2:23:00 PMX", "8/16/2017 2:23:00 PM 5", "8/16/20170", "8/16/2017T14:23:00", "2017-8-16",
      "2017-08-16T", "2017-08-16 14:23:00 PM", "2017-08-16x14:23", "2017-08-16 14:23:00.", "2017-08-16 14:23Z",
      "0000-01-01", "-2017-08-16", "999999999999/1/2017", "8/16/2017 99999999999:00",
  };
  for (const char* text : cases) EXPECT_FALSE(parseDateTime(text).has_value()) << "accepted \"" << text << "\"";
}

TEST(DateTime, ParserSurvivesArbitraryText) {
  // Bytes drawn from the characters the grammar uses plus a few others, and
  // single-byte mutations of a good text: never a crash, and anything
  // accepted is a real moment.
  platform::Random random(7);
  // The last byte lies outside ASCII. Where char is signed it is negative, which the C character
  // functions do not accept without a cast to unsigned char.
  const std::string alphabet = "0123456789/:- TAPMapm.xZ\t\xff";
  std::string good = "8/16/2017 2:23:00 PM";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // Even rounds build a text from nothing, odd ones overwrite one byte of the good text. Sizes
    // are passed to range as its upper bound and the result is used as an index, so that bound
    // must be exclusive.
    if (i % 2 == 0) {
      const int length = random.range(0, 24);
      for (int j = 0; j < length; ++j) text += alphabet[static_cast<size_t>(random.range(0, int(alphabet.size())))];
    } else {
      text = good;
      text[static_cast<size_t>(random.range(0, int(text.size())))] =
          alphabet[static_cast<size_t>(random.range(0, int(alphabet.size())))];
    }
    const auto parsed = parseDateTime(text);
    if (parsed) {
      EXPECT_TRUE(platform::isValid(*parsed)) << text;
    }
  }
}

TEST(DateTime, SecondsCountOnOneNaiveTimeLine) {
  EXPECT_EQ(platform::toSeconds(at(1970, 1, 1)), 0);
  EXPECT_EQ(platform::toSeconds(at(1969, 12, 31, 23, 59, 59)), -1);
  // This is 11017 days of 86400 s after 1970 began, and it comes out right only if February 2000
  // had 29 days.
  EXPECT_EQ(platform::toSeconds(at(2000, 3, 1)), 951868800);
  EXPECT_EQ(platform::toSeconds(at(2017, 8, 16, 14, 23, 0)), 1502893380);
  // Every day from year 1 to 9999 converts back to itself and follows the previous one.
  int64_t previous = platform::toSeconds(at(1, 1, 1)) - 86400;
  // previous starts one day before the first date, so the very first step is 86400 s as well. The
  // comparison of midnights finds a skipped or doubled day at month ends and leap days.
  for (int y = 1; y <= 9999; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= platform::daysInMonth(y, m); ++d) {
        // The time of day varies with the date but stays valid: hours 0 to 23, minutes 4 to 48,
        // seconds 0 to 59.
        const DateTime t = at(y, m, d, d % 24, m * 4, y % 60);
        const int64_t s = platform::toSeconds(t);
        // ASSERT ends the test at the first mismatch; an EXPECT could report millions of them.
        ASSERT_EQ(platform::fromSeconds(s), t) << show(t);
        const int64_t midnight = platform::toSeconds(at(y, m, d));
        ASSERT_EQ(midnight - previous, 86400) << show(t);
        previous = midnight;
      }
}

TEST(DateTime, ArithmeticCrossesDaysMonthsAndLeapYears) {
  // Fractions are rounded down, so -0.5 s steps back a whole second while 1.999 s moves on by one.
  // A NaN leaves the moment unchanged.
  const struct {
    DateTime from;
    double seconds;
    DateTime to;
  } cases[] = {
      {at(2020, 2, 28, 23, 59, 59), 1, at(2020, 2, 29)},
      {at(2019, 2, 28, 12, 0, 0), 86400, at(2019, 3, 1, 12, 0, 0)},
      {at(2017, 12, 31, 23, 59, 59), 1, at(2018, 1, 1)},
      {at(2018, 1, 1), -1, at(2017, 12, 31, 23, 59, 59)},
      {at(2018, 1, 1), -0.5, at(2017, 12, 31, 23, 59, 59)},  // fractions go towards the past
      {at(2018, 1, 1), 1.999, at(2018, 1, 1, 0, 0, 1)},
      {at(2018, 1, 1), 11 * 3600.0, at(2018, 1, 1, 11, 0, 0)},
      {at(2018, 1, 1), 0.0 / 0.0, at(2018, 1, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::addSeconds(c.from, c.seconds), c.to) << show(c.from) << " + " << c.seconds;
  }
  // Whole units of an elapsed time truncate towards zero, also backwards.
  const DateTime start = at(2017, 8, 16, 14, 23, 0);
  // One second short of a day is 86399 s, and integer division makes that 0 days.
  EXPECT_EQ(platform::secondsBetween(start, at(2017, 8, 17, 14, 22, 59)) / 86400, 0);
  EXPECT_EQ(platform::secondsBetween(start, at(2017, 8, 17, 14, 23, 0)) / 86400, 1);
  EXPECT_EQ(platform::secondsBetween(start, at(2017, 8, 16, 14, 22, 1)), -59);
  // -59 / 60 is 0 in integer division, whereas addSeconds would round a negative fraction down.
  EXPECT_EQ(platform::secondsBetween(start, at(2017, 8, 16, 14, 22, 1)) / 60, 0);
}

TEST(DateTime, FormattedTextReadsBackAsTheSameMoment) {
  platform::Random random(11);
  for (int i = 0; i < 5000; ++i) {
    // The cast comes before the multiplication because 2000000000 × 30 overflows a 32-bit int. The
    // factor spreads the moments over about 1900 years on either side of 1970.
    const int64_t s = static_cast<int64_t>(random.range(-2000000000, 2000000000)) * 30;
    const DateTime t = platform::fromSeconds(s);
    const auto back = parseDateTime(formatDateTime(t));
    ASSERT_TRUE(back.has_value()) << formatDateTime(t);
    ASSERT_EQ(*back, t) << formatDateTime(t);
  }
}

}  // namespace

namespace {

TEST(DateTime, EveryMomentTheGameCanWriteReadsBack) {
  // Across the whole range and at both ends: what is written is what is read.
  for (int y : {1, 2, 99, 100, 999, 1000, 1970, 2017, 9998, 9999})
    for (int m : {1, 2, 12})
      for (const DateTime& t : {at(y, m, 1), at(y, m, platform::daysInMonth(y, m), 23, 59, 59), at(y, m, 1, 12, 0, 1)}) {
        // For each year and month this tries the first midnight, the last second and a moment just
        // after noon. Years below 1000 read back only because they are written with four digits.
        const std::string text = platform::formatDateTime(t);
        const auto back = parseDateTime(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, t) << text;
      }
  // Beyond the range, seconds and text stop at its ends instead of writing a
  // year the parser refuses.
  EXPECT_EQ(platform::fromSeconds(platform::toSeconds(platform::kLatestDateTime) + 1), platform::kLatestDateTime);
  EXPECT_EQ(platform::fromSeconds(INT64_MAX), platform::kLatestDateTime);
  EXPECT_EQ(platform::fromSeconds(INT64_MIN), platform::kEarliestDateTime);
  // Clock::advance refuses such a move, but addSeconds stops at the latest moment. The amount is
  // far too large for a 64-bit integer, so it must be limited before it is converted.
  EXPECT_EQ(platform::addSeconds(at(9999, 12, 31), 1e300), platform::kLatestDateTime);
  // The whole moment is replaced by the end of the range, not just its year: midnight on January 1
  // turns into the last second of 9999.
  EXPECT_EQ(platform::formatDateTime(at(10001, 1, 1)), "12/31/9999 11:59:59 PM");
  EXPECT_EQ(platform::formatDateTime(at(0, 1, 1)), "1/1/0001 12:00:00 AM");
}

}  // namespace
