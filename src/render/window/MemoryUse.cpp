/*
 * Reads memory figures from the kernel's status file, opening it afresh for each one, so the two
 * numbers in a report are taken moments apart.
 */
#include "render/window/MemoryUse.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace render {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in megabytes.
double statusMegabytes(const std::string& name) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    // Matches only at the start of the line, and the colon rules out longer names.
    if (line.rfind(name + ":", 0) != 0) continue;
    try {
      // stod skips the blanks and stops before the unit: 2048 kB gives 2.
      return std::stod(line.substr(name.size() + 1)) / 1024.0;
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

}  // namespace

double MemoryUse::residentMegabytes() { return statusMegabytes("VmRSS"); }
double MemoryUse::peakResidentMegabytes() { return statusMegabytes("VmHWM"); }

std::string MemoryUse::report() {
  char text[96];
  std::snprintf(text, sizeof text, "peak resident memory %.1f MB (now %.1f MB)", peakResidentMegabytes(),
                residentMegabytes());
  return text;
}

}  // namespace render
