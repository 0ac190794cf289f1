// The process's resident memory as the kernel counts it (/proc/self/status):
// now and the peak so far, for the frame-time report and the benchmarks.
// Zero where the file is missing (not Linux). Depends on nothing.
#pragma once

#include <string>

namespace render {

struct MemoryUse {
  static double residentMegabytes();      // VmRSS
  static double peakResidentMegabytes();  // VmHWM
  // "peak resident memory 123.4 MB (now 120.1 MB)".
  static std::string report();
};

}  // namespace render
