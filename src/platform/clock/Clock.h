// The local wall clock as the game sees it: real local time, or a fixed
// moment that tests and the console set and move by hand. It never shows a
// moment outside the date-time range (years 1 to 9999), so whatever the game
// stores from it reads back. Depends on DateTime and the C library's
// local-time conversion only.
#pragma once

#include "platform/clock/DateTime.h"

namespace platform {

class Clock {
 public:
  // Real local time, or the fixed moment once set() or advance() was called.
  DateTime now() const;

  // From now on the clock stands still at t until moved again; false (and
  // nothing changes) when t is not a valid moment of the range.
  bool set(const DateTime& t);
  // Moves a fixed clock; a real clock becomes fixed at its current moment
  // plus seconds. Fractions of a second add up across calls. False (and
  // nothing changes) when the move would leave the range or is not finite.
  bool advance(double seconds);
  bool fixed() const { return fixed_; }

 private:
  static DateTime realLocalTime();

  bool fixed_ = false;
  double fixedSeconds_ = 0.0;  // since 1/1/1970 on the naive clock
};

}  // namespace platform
