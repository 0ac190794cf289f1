// The window loop's pacing, on a clock of the test's own: every read of it
// moves it on a microsecond (so a spin ends), and every sleep wakes a set
// time late, as sleeps do on a busy machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/window/FramePacer.h"

namespace {

struct FakeClock {
  double t = 0;
  double oversleep = 0;
  int sleeps = 0;
  double now() { return t += 1e-6; }
  void sleep(double s) {
    ++sleeps;
    t += s + oversleep;
  }
};

// Runs frames of the given work (cycled) at `rate`; returns when each started.
std::vector<double> run(FakeClock& clock, int rate, const std::vector<double>& work, int frames) {
  render::FramePacer pacer([&] { return clock.now(); }, [&](double s) { clock.sleep(s); });
  std::vector<double> starts;
  for (int i = 0; i < frames; ++i) {
    const double start = clock.now();
    starts.push_back(start);
    clock.t += work[size_t(i) % work.size()];
    pacer.wait(start, rate);
  }
  return starts;
}

TEST(FramePacerTest, HoldsTheRateOnAverageAndStartsNoFrameLateWhenTheWorkFits) {
  struct Case {
    const char* what;
    int rate;
    std::vector<double> work;
    double oversleep;
  };
  const Case cases[] = {
      {"steady work, punctual sleeps", 60, {0.010}, 0.0},
      {"work around the period, some frames late", 60, {0.012, 0.0185, 0.009, 0.017}, 0.0},
      {"sleeps that wake 3 ms late", 60, {0.008}, 0.003},
      {"the game's own 40", 40, {0.015, 0.020}, 0.0015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    clock.oversleep = c.oversleep;
    const int frames = 600;
    const std::vector<double> starts = run(clock, c.rate, c.work, frames);
    const double period = 1.0 / c.rate;
    // The start of frame N is due N periods after the first: a late frame is
    // made up by the next instead of pushing every later one back.
    EXPECT_NEAR((starts.back() - starts.front()) / (frames - 1), period, 2e-5);
    const double longest = *std::max_element(c.work.begin(), c.work.end());
    int late = 0;
    for (int i = 1; i < frames; ++i) {
      const double due = starts.front() + i * period;
      EXPECT_GE(starts[size_t(i)], due - 1e-9) << "frame " << i << " started early";
      if (i > 1 && starts[size_t(i)] > due + 5e-5) ++late;  // the first sleep learns how late they wake
    }
    // Only a frame following one longer than the period may start late.
    if (longest <= period) {
      EXPECT_EQ(late, 0);
    }
  }
}

TEST(FramePacerTest, AStallStartsTheCountAfreshInsteadOfABurst) {
  FakeClock clock;
  const std::vector<double> starts = run(clock, 60, {0.005, 0.005, 0.005, 0.300, 0.005, 0.005, 0.005, 0.005}, 8);
  // After the 300 ms frame the next starts at once, the ones after it a full
  // period apart rather than back to back.
  EXPECT_NEAR(starts[4] - starts[3], 0.300, 1e-4);
  for (size_t i = 5; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 5e-5) << i;
}

TEST(FramePacerTest, NoRateNeverWaits) {
  FakeClock clock;
  const std::vector<double> starts = run(clock, 0, {0.002}, 10);
  EXPECT_EQ(clock.sleeps, 0);
  EXPECT_NEAR(starts.back() - starts.front(), 9 * 0.002, 1e-4);
}

TEST(FramePacerTest, TheMarginWidensAfterALateWakeUpAndStaysWithinItsBounds) {
  FakeClock clock;
  clock.oversleep = 0.0025;
  render::FramePacer pacer([&] { return clock.now(); }, [&](double s) { clock.sleep(s); });
  double start = clock.now();
  clock.t += 0.005;
  pacer.wait(start, 60);
  EXPECT_GT(pacer.margin(), 0.0025);
  clock.oversleep = 0.050;  // one very late wake-up
  start = clock.now();
  clock.t += 0.005;
  pacer.wait(start, 60);
  EXPECT_DOUBLE_EQ(pacer.margin(), render::FramePacer::kMaxMargin);
  clock.oversleep = 0;
  for (int i = 0; i < 2000; ++i) {
    start = clock.now();
    clock.t += 0.005;
    pacer.wait(start, 60);
  }
  EXPECT_DOUBLE_EQ(pacer.margin(), render::FramePacer::kMinMargin);
}

}  // namespace
