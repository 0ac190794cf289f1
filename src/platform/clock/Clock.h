// The local wall clock as the game sees it: real local time, or a fixed
// moment that tests and the console set and move by hand. Depends on
// DateTime and the C library's local-time conversion only.
#pragma once

#include "platform/clock/DateTime.h"

namespace platform {

class Clock {
 public:
  // Real local time, or the fixed moment once set() or advance() was called.
  DateTime now() const;

  // From now on the clock stands still at t until moved again.
  void set(const DateTime& t);
  // Moves a fixed clock; a real clock becomes fixed at its current moment
  // plus seconds. Fractions of a second add up across calls.
  void advance(double seconds);
  bool fixed() const { return fixed_; }

 private:
  static DateTime realLocalTime();

  bool fixed_ = false;
  double fixedSeconds_ = 0.0;  // since 1/1/1970 on the naive clock
};

}  // namespace platform
