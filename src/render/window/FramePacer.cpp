#include "render/window/FramePacer.h"

#include <algorithm>

namespace render {

namespace {
// Kept above the latest oversleep, so one late wake-up widens the margin
// at once, while it narrows again only over seconds: on a busy machine one
// sleep in twenty wakes 2-5 ms late, and the margin must still cover it.
constexpr double kSpare = 0.0003;
constexpr double kNarrowing = 0.995;
}  // namespace

void FramePacer::wait(double frameStart, int rate) {
  if (rate <= 0) {
    scheduled_ = false;
    return;
  }
  const double period = 1.0 / double(rate);
  if (!scheduled_) {
    due_ = frameStart;
    scheduled_ = true;
  }
  const double next = due_ + period;
  const double t = now_();
  if (t > next + period) {
    due_ = t;  // a stall: no burst of frames to catch up
    return;
  }
  due_ = next;
  if (t < next) sleepThenSpin(next);
}

void FramePacer::sleepThenSpin(double until) {
  const double asked = until - margin_;
  const double before = now_();
  if (asked > before) {
    sleep_(asked - before);
    const double late = now_() - asked;
    margin_ = std::clamp(std::max(margin_ * kNarrowing, late + kSpare), kMinMargin, kMaxMargin);
  }
  while (now_() < until) {
  }
}

}  // namespace render
