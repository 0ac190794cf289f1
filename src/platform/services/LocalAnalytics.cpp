#include "platform/services/LocalAnalytics.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/store/PlainFile.h"

namespace platform {

namespace {

// True when the file exists, is not empty and its last byte is not a line
// end: a write that was cut off, whose line must not swallow the next event.
bool endsInsideALine(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // An empty file has no last byte, and a missing one gives an error; neither needs a line end.
  if (ec || size == 0) return false;
  std::ifstream in(path, std::ios::binary);
  in.seekg(-1, std::ios::end);
  char last = '\n';
  return in.get(last) && last != '\n';
}

// Far more than a capped file can hold (it is rotated at maxFileBytes).
constexpr std::size_t kMaxScanBytes = std::size_t{64} << 20;

}  // namespace

nlohmann::json AnalyticsEvent::toJson() const { return {{"time", time}, {"name", name}, {"values", values}}; }

// Gives back an event with an empty name when any field is missing or of the wrong type, which is
// how scanInto knows a damaged line. Fields are filled only after all checks, so a half-read event
// cannot come out.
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

LocalAnalytics::LocalAnalytics(const Clock* clock, std::string filePath, std::uintmax_t maxFileBytes)
    : clock_(clock), filePath_(std::move(filePath)), maxFileBytes_(maxFileBytes) {}

std::string LocalAnalytics::timeText() const {
  // Without a game clock, a real one: the computer's local time.
  return formatDateTime(clock_ != nullptr ? clock_->now() : Clock{}.now());
}

void LocalAnalytics::customEvent(const std::string& name, const nlohmann::json& values) {
  AnalyticsEvent event{timeText(), name, values};
  events_.push_back(event);
  if (!filePath_.empty()) appendToFile(events_.back());
  trim();
}

void LocalAnalytics::trim() {
  // Waiting for twice the kept number makes the costly erase at the front rare instead of one per
  // event.
  if (events_.size() < 2 * kKeptEvents) return;
  const std::size_t drop = events_.size() - kKeptEvents;
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
  drained_ = drained_ > drop ? drained_ - drop : 0;
}

void LocalAnalytics::rotateWhenFull(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before the append, so the last line may carry a file past the limit. A
  // missing file ends here too, with nothing to move.
  if (ec || size < maxFileBytes_) return;
  std::filesystem::rename(path, olderFileOf(path), ec);  // replaces the older file
}

void LocalAnalytics::appendToFile(const AnalyticsEvent& event) {
  const std::filesystem::path path(filePath_);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A pipe there would block the game at its next event, a device take
  // anything: only a plain file (or none yet) is written to.
  if (const auto status = std::filesystem::status(path, ec);
      std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (fileError_.empty()) std::fprintf(stderr, "sniper: %s is not a plain file, so no analytics are written to it\n", filePath_.c_str());
    fileError_ = filePath_ + " is not a plain file";
    return;
  }
  rotateWhenFull(filePath_);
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
  // The older file goes first, which keeps the events in the order they were written.
  scanInto(olderFileOf(path), file);
  scanInto(path, file);
  return file;
}

void LocalAnalytics::scanInto(const std::string& path, AnalyticsFile& file) {
  const PlainFile::Result read = PlainFile::read(path, kMaxScanBytes);
  if (read.status == PlainFile::Status::Missing) return;
  if (read.status != PlainFile::Status::Read) {
    file.unread.push_back(path + " " + read.why);
    return;
  }
  std::istringstream in(read.text);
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
}

std::vector<AnalyticsEvent> LocalAnalytics::readFile(const std::string& path) { return scanFile(path).events; }

}  // namespace platform
