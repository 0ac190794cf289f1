// Frame times of a windowed run, for the frame-time report: how long each
// frame took from one to the next, and where it went: the game's frame
// (input, the engine, sound), handing the drawing to GL, and showing it
// (the swap, which waits for the rasteriser and copies the picture to the
// display). What is left of a frame is the pacing wait.
// Depends on nothing.
#pragma once

#include <string>
#include <vector>

namespace render {

struct FrameSplit {
  double frame = 0;  // from this frame's start to the next one's
  double game = 0;
  double draw = 0;  // the drawing calls
  double show = 0;  // the swap
};

class FrameTimer {
 public:
  void add(const FrameSplit& split);
  size_t count() const { return splits_.size(); }
  double average() const;
  // The p-th percentile (0..100) of frame times.
  double percentile(double p) const;
  // Drawing and showing together.
  double averageDraw() const;
  // "600 frames: 17.2 ms average (58 fps), 95% under 21.0 ms, drawing 12.1 ms
  // (calls 4.0, swap 8.1), game 1.1 ms, waiting 3.9 ms".
  std::string report() const;

 private:
  double averageOf(double FrameSplit::*part) const;
  std::vector<FrameSplit> splits_;
};

}  // namespace render
