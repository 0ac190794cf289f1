/*
 * Turns profile text into date-times. A text goes to the platform's parser first, and
 * isPastTheRange judges it when that refuses; a text refused merely for too long a year becomes
 * kLatestDateTime. The reading of one key, the search for the latest moment and the start-up
 * sentences rest on these two steps, and nothing is kept between calls.
 */
#include "profile/StoredMoment.h"

#include <cctype>

#include "platform/store/ProfileStore.h"

namespace game {

namespace {
// Where the year's digits stand: after the second '/' in "8/16/2017 ...",
// at the start of "2017-08-16 ...".
size_t yearStart(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (text.find('/') == std::string_view::npos) return at;
  // The step runs after the count, so at ends just past the second slash: 4 for "1/1/10001".
  for (int slashes = 0; slashes < 2; ++at) {
    if (at >= text.size()) return std::string_view::npos;
    if (text[at] == '/') ++slashes;
  }
  return at;
}
}  // namespace

bool StoredMoment::isPastTheRange(std::string_view text) {
  const size_t from = yearStart(text);
  if (from == std::string_view::npos) return false;
  size_t to = from;
  while (to < text.size() && std::isdigit(static_cast<unsigned char>(text[to]))) ++to;
  // Leading zeros don't lengthen a year: "02017" has four significant digits and is not past the
  // range.
  size_t significant = from;
  while (significant < to && text[significant] == '0') ++significant;
  if (to - significant <= 4) return false;
  // The rest must be a moment: checked on a leap year, so 29 February passes.
  std::string inRange(text);
  // "1/1/10001 ..." is tried as "1/1/2000 ...", so a long number in text that is no date still
  // fails.
  inRange.replace(from, to - from, "2000");
  return platform::parseDateTime(inRange).has_value();
}

std::optional<platform::DateTime> StoredMoment::parse(std::string_view text) {
  if (auto moment = platform::parseDateTime(text)) return moment;
  if (isPastTheRange(text)) return platform::kLatestDateTime;
  return std::nullopt;
}

std::optional<platform::DateTime> StoredMoment::read(const platform::ProfileStore& profile, std::string_view key) {
  if (!profile.hasKey(key)) return std::nullopt;
  return parse(profile.getString(key));
}

std::optional<platform::DateTime> StoredMoment::latest(const platform::ProfileStore& profile) {
  std::optional<platform::DateTime> latest;
  for (const platform::ProfileEntry& e : profile.list()) {
    if (e.kind != platform::ValueKind::Text) continue;
    const auto moment = parse(e.value);
    if (moment && (!latest || *moment > *latest)) latest = moment;
  }
  return latest;
}

std::vector<std::string> StoredMoment::pastTheRange(const platform::ProfileStore& profile) {
  std::vector<std::string> sentences;
  for (const platform::ProfileEntry& e : profile.list()) {
    // Text the parser accepts needs no sentence, so that is asked first.
    if (e.kind != platform::ValueKind::Text || platform::parseDateTime(e.value) || !isPastTheRange(e.value)) continue;
    sentences.push_back("the stored moment \"" + e.key + "\" (\"" + e.value + "\") in " + profile.path() +
                        " lies past the last moment the clock can show; it reads as " +
                        platform::formatDateTime(platform::kLatestDateTime));
  }
  return sentences;
}

}  // namespace game
