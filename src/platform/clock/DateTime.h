// A naive local date-time (no time zone, no daylight saving) and its text
// forms. The profile stores moments as text like "8/16/2017 2:23:00 PM";
// the timed rewards subtract two moments and look at whole minutes, hours or
// days of the difference. Depends on the standard library only.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;

  // Field order is year first, so the default ordering is chronological.
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12
// Years 1..9999, real calendar days, 24-hour clock, no leap seconds.
bool isValid(const DateTime& t);
// The first and last moments of that range: every moment the game writes
// lies between them, so every stored text reads back.
constexpr DateTime kEarliestDateTime{1, 1, 1, 0, 0, 0};
constexpr DateTime kLatestDateTime{9999, 12, 31, 23, 59, 59};

// Seconds since 1/1/1970 0:00:00 on the same naive clock; negative before.
// fromSeconds stops at the ends of the range above.
int64_t toSeconds(const DateTime& t);
DateTime fromSeconds(int64_t seconds);

// The moment `seconds` later (earlier when negative); fractions are dropped
// towards the past.
DateTime addSeconds(const DateTime& t, double seconds);
// to - from as signed whole seconds. Integer division of the result truncates
// towards zero, which is how whole minutes, hours and days of an elapsed time
// are counted.
int64_t secondsBetween(const DateTime& from, const DateTime& to);

// "8/16/2017 2:23:00 PM": month and day without leading zeros, four-digit
// year, 12-hour clock with minutes and seconds, then AM or PM (12 AM is
// midnight, 12 PM noon). A moment outside the range is written as the
// nearest end of it, which the parser below reads back.
std::string formatDateTime(const DateTime& t);

// Reads the form above (seconds optional, AM/PM in any case, or a 24-hour
// time without AM/PM, or no time at all), and "2017-08-16 14:23:00" /
// "2017-08-16T14:23:00" (seconds optional, fraction ignored). Anything
// malformed or out of range gives nullopt.
std::optional<DateTime> parseDateTime(std::string_view text);

}  // namespace platform
