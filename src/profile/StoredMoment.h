// The moments the profile keeps as text (the energy clock, the daily
// bonus's last claim, the wheel's last prize). Older builds wrote moments
// past year 9999 as "1/1/10001 ...", which the clock's own parser refuses:
// such a text reads as the last moment the clock can show, so it stays a
// moment in the future (which locks what waits on it, as a clock moved back
// does) instead of reading as never claimed. Depends on the profile store
// and the clock's date-times only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/DateTime.h"

namespace platform {
class ProfileStore;
}

namespace game {

class StoredMoment {
 public:
  // The moment in text; nullopt when it is not one.
  static std::optional<platform::DateTime> parse(std::string_view text);
  // The moment stored under key; nullopt when absent or not a moment.
  static std::optional<platform::DateTime> read(const platform::ProfileStore& profile, std::string_view key);
  // The latest moment any text of the profile holds; nullopt when none does.
  static std::optional<platform::DateTime> latest(const platform::ProfileStore& profile);
  // One sentence for each stored moment past the clock's range, saying how
  // it reads (for the notices at start-up).
  static std::vector<std::string> pastTheRange(const platform::ProfileStore& profile);

 private:
  static bool isPastTheRange(std::string_view text);
};

}  // namespace game
