/*
 * Keeps the split of each frame added and works the figures out afresh from the whole list at
 * every call; with no frames they come out as zero.
 */
#include "render/window/FrameTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace render {

void FrameTimer::add(const FrameSplit& split) { splits_.push_back(split); }

double FrameTimer::average() const { return averageOf(&FrameSplit::frame); }

// The member pointer picks which part of the split is summed, so one loop serves them all.
double FrameTimer::averageOf(double FrameSplit::*part) const {
  double sum = 0;
  for (const FrameSplit& s : splits_) sum += s.*part;
  return splits_.empty() ? 0.0 : sum / double(splits_.size());
}

double FrameTimer::averageDraw() const { return averageOf(&FrameSplit::draw) + averageOf(&FrameSplit::show); }

double FrameTimer::percentile(double p) const {
  if (splits_.empty()) return 0.0;
  std::vector<double> sorted;
  sorted.reserve(splits_.size());
  for (const FrameSplit& s : splits_) sorted.push_back(s.frame);
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank, without interpolation: for 21 frames and p = 95 it is 0.95 * 20 = 19, the second
  // slowest. The early return keeps size() - 1 from wrapping.
  const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size() - 1);
  return sorted[size_t(std::lround(rank))];
}

std::string FrameTimer::report() const {
  char line[256];
  const double avg = average();
  const double game = averageOf(&FrameSplit::game), draw = averageOf(&FrameSplit::draw);
  const double show = averageOf(&FrameSplit::show);
  // Times are kept in seconds and printed in milliseconds. Waiting is what the measured parts
  // leave of the average, held at zero or above.
  std::snprintf(line, sizeof line,
                "%zu frames: %.1f ms average (%.1f fps), 95%% under %.1f ms, drawing %.1f ms (calls %.1f, swap %.1f), "
                "game %.1f ms, waiting %.1f ms",
                count(), avg * 1000, avg > 0 ? 1.0 / avg : 0.0, percentile(95) * 1000, (draw + show) * 1000,
                draw * 1000, show * 1000, game * 1000, std::max(0.0, avg - game - draw - show) * 1000);
  return line;
}

}  // namespace render
