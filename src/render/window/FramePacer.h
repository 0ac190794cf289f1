// Keeps the window's loop at the frame rate the game asks for. Each frame
// is due one period after the previous one was due (not after it ended),
// so a frame that ran late is made up by the next and the average holds
// the rate; after a stall of more than a period (a scene loading) the count
// starts afresh rather than running a burst of frames. The wait sleeps only
// to a margin short of the due time and spins the rest: a sleep on a busy
// machine wakes late, and the margin follows how late the recent ones woke.
// The clock and the sleep are inputs, so tests can run it on a clock of
// their own. Depends on nothing.
#pragma once

#include <functional>

namespace render {

class FramePacer {
 public:
  using Now = std::function<double()>;           // seconds
  using Sleep = std::function<void(double)>;     // sleeps at least that many seconds

  static constexpr double kMinMargin = 0.001;
  static constexpr double kMaxMargin = 0.005;

  FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

  // Called after a frame that started at `frameStart` is shown: returns when
  // the next one is due at `rate` frames a second. A rate of 0 or less
  // never waits (the display's refresh paces the loop, or nothing does).
  void wait(double frameStart, int rate);

  double margin() const { return margin_; }

 private:
  void sleepThenSpin(double until);

  Now now_;
  Sleep sleep_;
  double due_ = 0;  // when the frame that just ran was due
  bool scheduled_ = false;
  double margin_ = 0.002;
};

}  // namespace render
