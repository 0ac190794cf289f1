/*
 * Converts between calendar fields, a count of seconds since 1970 and text. Date arithmetic goes
 * through the count: toSeconds() adds the time of day to a day number, and fromSeconds() splits
 * the sum again. Parsing moves a Cursor forward through the text and fills a DateTime field by
 * field. Calendar ranges are checked once at the end by isValid(), except the hour of a 12-hour
 * time, which must be checked before it is converted.
 */
#include "platform/clock/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// C++ division truncates towards zero, which would put moments before 1970 on the wrong day. For
// -1 / 86400 the quotient is 0 with a remainder, so it is lowered to -1, the last day of 1969.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 in the proleptic Gregorian calendar (the well-known
// era/day-of-era construction; exact for every representable year).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 31 for April,
  // 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days; 719468 is the distance from March 1 of year 0 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil(). Day 0 becomes 719468, which is era 4, year 369 of it and day 306
// of the March-based year; that is month index 10, day 1, so January 1, 1970.
void civilFromDays(int64_t z, DateTime& out) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
}

// A forward-only reader over the text being parsed.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}

  bool atEnd() const { return i_ == s_.size(); }
  // The '\0' at the end matches no digit or separator, so take() and number() stop there without a
  // bounds check of their own.
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  size_t position() const { return i_; }

  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  int skipSpaces() {
    int n = 0;
    while (!atEnd() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_, ++n;
    return n;
  }
  // Between minDigits and maxDigits decimal digits; false when fewer.
  bool number(int minDigits, int maxDigits, int& out) {
    int n = 0;
    int value = 0;
    while (n < maxDigits && std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + (s_[i_] - '0');
      ++i_, ++n;
    }
    // Written even when there are too few digits, and the digits stay consumed; callers give up on
    // false instead of trying another form.
    out = value;
    return n >= minDigits;
  }
  void skipDigits() {
    while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
  }
  // "AM" or "PM" in any case; 0 when neither, else 'A' or 'P'.
  char meridiem() {
    if (s_.size() - i_ < 2) return '\0';
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_])));
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_ + 1])));
    if ((a != 'A' && a != 'P') || m != 'M') return '\0';
    i_ += 2;
    return a;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

bool parseUsDate(Cursor& c, DateTime& t) {
  return c.number(1, 2, t.month) && c.take('/') && c.number(1, 2, t.day) && c.take('/') &&
         c.number(4, 4, t.year);
}

bool parseIsoDate(Cursor& c, DateTime& t) {
  return c.number(4, 4, t.year) && c.take('-') && c.number(2, 2, t.month) && c.take('-') &&
         c.number(2, 2, t.day);
}

// h:mm[:ss[.fff]] with an optional AM/PM after it (12-hour clock then).
bool parseTime(Cursor& c, bool allowMeridiem, DateTime& t) {
  if (!c.number(1, 2, t.hour) || !c.take(':') || !c.number(2, 2, t.minute)) return false;
  t.second = 0;
  if (c.take(':')) {
    if (!c.number(2, 2, t.second)) return false;
    if (c.take('.')) {
      int ignored = 0;
      if (!c.number(1, 1, ignored)) return false;
      c.skipDigits();
    }
  }
  if (!allowMeridiem) return true;
  const size_t beforeSpaces = c.position();
  c.skipSpaces();
  const char m = c.meridiem();
  // Text directly after the time, as in "14:23x", fails here; after a space, the caller's check
  // for the end rejects it.
  if (m == '\0') {
    // No AM/PM: a 24-hour time. Only spaces may follow, which the caller checks.
    return c.atEnd() || c.position() != beforeSpaces;
  }
  // Checked before the conversion, since 0 AM or 13 PM could otherwise turn into a valid hour. 12
  // AM becomes 0, 12 PM stays 12 and 2 PM becomes 14.
  if (t.hour < 1 || t.hour > 12) return false;
  if (m == 'A') t.hour = t.hour == 12 ? 0 : t.hour;
  else t.hour = t.hour == 12 ? 12 : t.hour + 12;
  return true;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValid(const DateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

int64_t toSeconds(const DateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600LL +
         t.minute * 60LL + t.second;
}

DateTime fromSeconds(int64_t seconds) {
  // The ends are handled before the calendar arithmetic, so the year always fits the int it is
  // stored in.
  static const int64_t kFirst = toSeconds(kEarliestDateTime);
  static const int64_t kLast = toSeconds(kLatestDateTime);
  if (seconds <= kFirst) return kEarliestDateTime;
  if (seconds >= kLast) return kLatestDateTime;
  DateTime t;
  const int64_t days = floorDiv(seconds, kSecondsPerDay);
  // Because days was rounded down, rest lies in 0..86399 even before 1970: -1 gives day -1 and
  // rest 86399, which is 23:59:59.
  const int64_t rest = seconds - days * kSecondsPerDay;
  civilFromDays(days, t);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime addSeconds(const DateTime& t, double seconds) {
  // Far beyond any calendar year; keeps the conversion to an integer defined.
  constexpr double kLimit = 1e15;
  // A NaN or infinite offset leaves the moment unchanged.
  if (!std::isfinite(seconds)) return t;
  // floor makes -0.5 a whole second earlier, while 0.5 adds nothing.
  const double clamped = std::fmax(-kLimit, std::fmin(kLimit, std::floor(seconds)));
  return fromSeconds(toSeconds(t) + static_cast<int64_t>(clamped));
}

int64_t secondsBetween(const DateTime& from, const DateTime& to) {
  return toSeconds(to) - toSeconds(from);
}

std::string formatDateTime(const DateTime& moment) {
  const DateTime& t = moment > kLatestDateTime ? kLatestDateTime : moment < kEarliestDateTime ? kEarliestDateTime : moment;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, hour12,
                t.minute, t.second, t.hour < 12 ? "AM" : "PM");
  return buf;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
  Cursor c(text);
  c.skipSpaces();
  DateTime t;
  t.hour = t.minute = t.second = 0;
  // One slash anywhere selects the month/day/year form; otherwise the text must be year-month-day.
  const bool us = text.find('/') != std::string_view::npos;
  if (!(us ? parseUsDate(c, t) : parseIsoDate(c, t))) return std::nullopt;
  const bool spaced = c.skipSpaces() > 0;
  if (!c.atEnd()) {
    const bool isoT = !us && !spaced && c.take('T');
    // A time needs a space before it, or a T right after a year-month-day date.
    if (!spaced && !isoT) return std::nullopt;
    if (!parseTime(c, us, t)) return std::nullopt;
    c.skipSpaces();
  }
  // The parsers count digits only, so "2/30/2017" gets this far and is rejected by isValid().
  if (!c.atEnd() || !isValid(t)) return std::nullopt;
  return t;
}

}  // namespace platform
