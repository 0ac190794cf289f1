#include "platform/services/LocalAnalytics.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

// The date-time text form, from the computer's local time.
std::string localTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

// True when the file exists, is not empty and its last byte is not a line
// end: a write that was cut off, whose line must not swallow the next event.
bool endsInsideALine(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return false;
  std::ifstream in(path, std::ios::binary);
  in.seekg(-1, std::ios::end);
  char last = '\n';
  return in.get(last) && last != '\n';
}

}  // namespace

nlohmann::json AnalyticsEvent::toJson() const { return {{"time", time}, {"name", name}, {"values", values}}; }

AnalyticsEvent AnalyticsEvent::fromJson(const nlohmann::json& document) {
  AnalyticsEvent event;
  if (!document.is_object()) return event;
  auto time = document.find("time");
  auto name = document.find("name");
  auto values = document.find("values");
  if (time == document.end() || !time->is_string()) return event;
  if (name == document.end() || !name->is_string() || name->get<std::string>().empty()) return event;
  if (values == document.end() || !values->is_object()) return event;
  event.time = time->get<std::string>();
  event.name = name->get<std::string>();
  event.values = *values;
  return event;
}

LocalAnalytics::LocalAnalytics(const Clock* clock, std::string filePath)
    : clock_(clock), filePath_(std::move(filePath)) {}

std::string LocalAnalytics::timeText() const {
  (void)clock_;
  return localTimeText();
}

void LocalAnalytics::customEvent(const std::string& name, const nlohmann::json& values) {
  AnalyticsEvent event{timeText(), name, values};
  events_.push_back(event);
  if (!filePath_.empty()) appendToFile(events_.back());
}

void LocalAnalytics::appendToFile(const AnalyticsEvent& event) {
  const std::filesystem::path path(filePath_);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const bool needsLineEnd = endsInsideALine(path);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) {
    if (fileError_.empty()) std::fprintf(stderr, "sniper: cannot write analytics to %s\n", filePath_.c_str());
    fileError_ = "cannot open " + filePath_ + " for writing";
    return;
  }
  if (needsLineEnd) out << '\n';
  // Texts from the game are not always valid UTF-8; replace rather than throw.
  out << event.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out) {
    fileError_ = "cannot write to " + filePath_;
    return;
  }
  fileError_.clear();
}

std::vector<AnalyticsEvent> LocalAnalytics::drain() {
  std::vector<AnalyticsEvent> fresh(events_.begin() + static_cast<std::ptrdiff_t>(drained_), events_.end());
  drained_ = events_.size();
  return fresh;
}

AnalyticsFile LocalAnalytics::scanFile(const std::string& path) {
  AnalyticsFile file;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const auto document = nlohmann::json::parse(line, nullptr, false);
    AnalyticsEvent event = document.is_discarded() ? AnalyticsEvent{} : AnalyticsEvent::fromJson(document);
    if (event.name.empty()) {
      ++file.damagedLines;
      continue;
    }
    file.events.push_back(std::move(event));
  }
  return file;
}

std::vector<AnalyticsEvent> LocalAnalytics::readFile(const std::string& path) { return scanFile(path).events; }

}  // namespace platform
