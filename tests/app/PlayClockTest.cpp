// Where auto-played runs set the game's clock: the fixed first moment on a
// fresh profile, a minute after the latest stored moment on a used one.
#include "app/PlayClock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/store/ProfileStore.h"

namespace {

using platform::DateTime;

TEST(PlayClock, StartsAtTheFirstMomentOrAMinuteAfterTheLatestStoredOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> texts;
    DateTime start;
  };
  const Case cases[] = {
      {"fresh", {}, app::PlayClock::kFirstMoment},
      {"only older moments", {{"DailyBonus", "8/16/2017 2:23:00 PM"}, {"name", "Ann"}}, app::PlayClock::kFirstMoment},
      {"the first moment itself", {{"energyTime", "1/1/2026 12:00:00 PM"}}, DateTime{2026, 1, 1, 12, 1, 0}},
      {"the latest of several",
       {{"energyTime", "3/2/2031 9:00:00 AM"}, {"timeHr", "3/2/2031 8:00:00 AM"}, {"DailyBonus", "1/5/2029"}},
       DateTime{2031, 3, 2, 9, 1, 0}},
      {"past year 9999", {{"DailyBonus", "1/1/10001 12:00:00 AM"}}, platform::kLatestDateTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto profile = platform::ProfileStore::inMemory();
    for (const auto& [key, text] : c.texts) profile->setString(key, text);
    EXPECT_EQ(app::PlayClock::startFor(*profile), c.start);
  }
}

}  // namespace
