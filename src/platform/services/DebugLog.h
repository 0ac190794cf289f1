// The plain diagnostic log: a few lines the game writes for whoever watches
// the console. Kept in memory (tests and the console read it) and echoed to
// stderr when asked. Depends on nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace platform {

class DebugLog {
 public:
  DebugLog() = default;
  // The armory writes a line every frame, so a long session keeps only the
  // newest lines: between kKeptLines and twice that many.
  static constexpr std::size_t kKeptLines = 10000;

  void write(const std::string& line);
  // The lines written since the last drain.
  std::vector<std::string> drain();
  // The lines kept, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }

 private:
  friend DebugLog& nullService<DebugLog>();
  struct Discarding {};
  explicit DebugLog(Discarding) : discards_(true) {}
  void trim();

  std::vector<std::string> lines_;
  std::size_t drained_ = 0;
  bool echo_ = false;
  bool discards_ = false;  // the null log: writes nothing down
};

}  // namespace platform
