/*
 * Keeps every frame's two durations in seconds, in vectors that grow with each add. The statistics
 * are computed from the whole history on each call, and only report converts to milliseconds.
 */
#include "render/window/FrameTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace render {

void FrameTimer::add(double frameSeconds, double drawSeconds) {
  frames_.push_back(frameSeconds);
  draws_.push_back(drawSeconds);
}

double FrameTimer::average() const {
  return frames_.empty() ? 0.0 : std::accumulate(frames_.begin(), frames_.end(), 0.0) / double(frames_.size());
}

double FrameTimer::averageDraw() const {
  return draws_.empty() ? 0.0 : std::accumulate(draws_.begin(), draws_.end(), 0.0) / double(draws_.size());
}

double FrameTimer::percentile(double p) const {
  if (frames_.empty()) return 0.0;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  // Picks the nearest recorded time without interpolating: 21 frames at p = 95 give rank 0.95 * 20
  // = 19, the second slowest.
  const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size() - 1);
  return sorted[size_t(std::lround(rank))];
}

std::string FrameTimer::report() const {
  char line[160];
  // With no frames the average is 0, and the check below keeps the rate from dividing by it.
  const double avg = average();
  std::snprintf(line, sizeof line, "%zu frames: %.1f ms average (%.0f fps), 95%% under %.1f ms, drawing %.1f ms",
                count(), avg * 1000, avg > 0 ? 1.0 / avg : 0.0, percentile(95) * 1000, averageDraw() * 1000);
  return line;
}

}  // namespace render
