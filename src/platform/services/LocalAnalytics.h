// The analytics provider of this build: events stay on this machine. Each
// event is kept in memory with the time it was recorded (for tests and the
// console; only the newest are kept, so a long session stays flat) and,
// when a file is given, appended to it as one JSON line, so `sniper
// analytics` can list them later. A file that reaches kMaxFileBytes is
// renamed "<file>.1" (replacing the older one) and a new file starts, so the
// two together never hold much more than twice that. A file that cannot be
// written costs only the file copy, never the game. Depends on Clock for the
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"

namespace platform {

class Clock;

struct AnalyticsEvent {
  std::string time;  // date-time text, "8/16/2017 2:23:00 PM"
  std::string name;
  nlohmann::json values = nlohmann::json::object();

  nlohmann::json toJson() const;
  // Empty name when the document is not an event.
  static AnalyticsEvent fromJson(const nlohmann::json& document);
  bool operator==(const AnalyticsEvent&) const = default;
};

// What a file held: its events, and how many lines could not be read.
struct AnalyticsFile {
  std::vector<AnalyticsEvent> events;
  int damagedLines = 0;
  // Files that were there but not read ("<path> is a named pipe"): not
  // plain files, or far larger than a capped file can grow.
  std::vector<std::string> unread;
};

class LocalAnalytics : public Analytics {
 public:
  // Events kept in memory: between kKeptEvents and twice that many.
  static constexpr std::size_t kKeptEvents = 1000;
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  // clock null: the computer's local time. filePath empty: memory only.
  // The clock must outlive this object.
  explicit LocalAnalytics(const Clock* clock = nullptr, std::string filePath = "",
                          std::uintmax_t maxFileBytes = kMaxFileBytes);

  void customEvent(const std::string& name, const nlohmann::json& values) override;

  // The newest events, oldest first.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // The events recorded since the last drain.
  std::vector<AnalyticsEvent> drain();

  const std::string& filePath() const { return filePath_; }
  // Why the last write to the file failed; "" when it did not.
  const std::string& fileError() const { return fileError_; }

  // The events of a file in order, leaving out damaged lines; a missing file
  // holds none. scanFile reads the older "<path>.1" first when there is one.
  static std::vector<AnalyticsEvent> readFile(const std::string& path);
  static AnalyticsFile scanFile(const std::string& path);
  static std::string olderFileOf(const std::string& path) { return path + ".1"; }

 private:
  std::string timeText() const;
  void appendToFile(const AnalyticsEvent& event);
  void rotateWhenFull(const std::string& path);
  void trim();
  static void scanInto(const std::string& path, AnalyticsFile& file);

  const Clock* clock_;
  std::string filePath_;
  std::uintmax_t maxFileBytes_;
  std::string fileError_;
  std::vector<AnalyticsEvent> events_;
  std::size_t drained_ = 0;
};

}  // namespace platform
