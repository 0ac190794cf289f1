#include "platform/clock/Clock.h"

#include <cmath>
#include <ctime>

namespace platform {

DateTime Clock::now() const {
  if (!fixed_) return realLocalTime();
  return fromSeconds(static_cast<int64_t>(std::floor(fixedSeconds_)));
}

void Clock::set(const DateTime& t) {
  fixed_ = true;
  fixedSeconds_ = static_cast<double>(toSeconds(t));
}

void Clock::advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  if (!fixed_) set(realLocalTime());
  fixedSeconds_ += seconds;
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
  return t;
}

}  // namespace platform
