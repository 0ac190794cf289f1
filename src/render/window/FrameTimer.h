// Frame times of a windowed run, for the frame-time report: how long each
// frame took from one to the next, and the share of it spent drawing.
// Depends on nothing.
#pragma once

#include <string>
#include <vector>

namespace render {

class FrameTimer {
 public:
  void add(double frameSeconds, double drawSeconds);
  size_t count() const { return frames_.size(); }
  double average() const;
  // The p-th percentile (0..100) of frame times.
  double percentile(double p) const;
  double averageDraw() const;
  // "600 frames: 17.2 ms average (58 fps), 95% under 21.0 ms, drawing 12.1 ms".
  std::string report() const;

 private:
  std::vector<double> frames_;
  std::vector<double> draws_;
};

}  // namespace render
