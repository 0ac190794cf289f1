/*
 * Keeps written lines in memory in order, with drained_ counting how many of them drain has
 * already handed out.
 */
#include "platform/services/DebugLog.h"

#include <cstdio>

namespace platform {

void DebugLog::write(const std::string& line) {
  if (discards_) return;
  lines_.push_back(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  trim();
}

void DebugLog::trim() {
  if (lines_.size() <= 2 * kKeptLines) return;
  const std::size_t dropped = lines_.size() - kKeptLines;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(dropped));
  drained_ = drained_ > dropped ? drained_ - dropped : 0;
}

std::vector<std::string> DebugLog::drain() {
  std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(drained_), lines_.end());
  drained_ = lines_.size();
  return fresh;
}

template <>
DebugLog& nullService<DebugLog>() {
  static DebugLog none{DebugLog::Discarding{}};
  return none;
}

}  // namespace platform
