#include "platform/clock/Clock.h"

#include <cmath>
#include <ctime>

namespace platform {

DateTime Clock::now() const {
  if (!fixed_) return realLocalTime();
  return fromSeconds(static_cast<int64_t>(std::floor(fixedSeconds_)));
}

bool Clock::set(const DateTime& t) {
  if (!isValid(t)) return false;
  fixed_ = true;
  fixedSeconds_ = static_cast<double>(toSeconds(t));
  return true;
}

bool Clock::advance(double seconds) {
  if (!std::isfinite(seconds)) return false;
  const double from = fixed_ ? fixedSeconds_ : static_cast<double>(toSeconds(realLocalTime()));
  const double to = from + seconds;
  // Whole seconds are what the clock shows; the last one of the range counts as in it.
  if (to < static_cast<double>(toSeconds(kEarliestDateTime)) || to >= static_cast<double>(toSeconds(kLatestDateTime)) + 1.0)
    return false;
  fixed_ = true;
  fixedSeconds_ = to;
  return true;
}

DateTime Clock::realLocalTime() {
  const std::time_t raw = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&raw, &local) == nullptr) return fromSeconds(static_cast<int64_t>(raw));
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  // A system clock set past the range shows the range's end.
  if (t.year > kLatestDateTime.year) return kLatestDateTime;
  if (t.year < kEarliestDateTime.year) return kEarliestDateTime;
  return t;
}

}  // namespace platform
