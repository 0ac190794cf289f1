// Reading the moments the profile stores: the clock's own forms, and the
// years past 9999 older builds wrote, which read as the clock's last moment
// (a moment in the future) and are reported once at start-up.
#include <gtest/gtest.h>

#include <optional>

#include "platform/store/ProfileStore.h"
#include "profile/StoredMoment.h"

namespace {

using platform::DateTime;
using platform::kLatestDateTime;

TEST(StoredMoment, YearsPastTheClocksRangeReadAsItsLastMomentAndOnlyThose) {
  struct Case {
    const char* text;
    std::optional<DateTime> reads;
  };
  const Case cases[] = {
      {"8/16/2017 2:23:00 PM", DateTime{2017, 8, 16, 14, 23, 0}},
      {"12/31/9999 11:59:59 PM", kLatestDateTime},
      {"1/1/10001 12:00:00 AM", kLatestDateTime},  // what older builds wrote
      {"1/1/10001", kLatestDateTime},
      {"2/29/10004 1:00:00 PM", kLatestDateTime},  // a leap day of a far year
      {"6/1/123456789012345678901234567890 1:00:00 PM", kLatestDateTime},
      {"10001-01-01 00:00:00", kLatestDateTime},
      {" 1/1/10001 12:00:00 AM", kLatestDateTime},
      {"1/1/009999 12:00:00 AM", std::nullopt},  // not past the range, just padded
      {"13/1/10001 1:00:00 PM", std::nullopt},   // the rest must still be a moment
      {"2/30/10004 1:00:00 PM", std::nullopt},
      {"1/1/10001 25:00:00", std::nullopt},
      {"1/1/10001x", std::nullopt},
      {"1/1/", std::nullopt},
      {"1/", std::nullopt},
      {"not a date", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(game::StoredMoment::parse(c.text), c.reads);
  }
}

TEST(StoredMoment, TheLatestStoredMomentAndOneSentenceForEachPastTheRange) {
  auto profile = platform::ProfileStore::inMemory();
  EXPECT_EQ(game::StoredMoment::latest(*profile), std::nullopt);
  profile->setString("DailyBonus", "8/16/2017 2:23:00 PM");
  profile->setString("energyTime", "3/2/2031 9:00:00 AM");
  profile->setString("name", "not a moment");
  profile->setInt("cash", 500);
  EXPECT_EQ(game::StoredMoment::latest(*profile), (DateTime{2031, 3, 2, 9, 0, 0}));
  EXPECT_EQ(game::StoredMoment::read(*profile, "DailyBonus"), (DateTime{2017, 8, 16, 14, 23, 0}));
  EXPECT_EQ(game::StoredMoment::read(*profile, "absent"), std::nullopt);
  EXPECT_EQ(game::StoredMoment::read(*profile, "cash"), std::nullopt);
  EXPECT_TRUE(game::StoredMoment::pastTheRange(*profile).empty());

  profile->setString("timeHr", "1/1/10001 12:00:00 AM");
  EXPECT_EQ(game::StoredMoment::latest(*profile), kLatestDateTime);
  const auto sentences = game::StoredMoment::pastTheRange(*profile);
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_NE(sentences[0].find("\"timeHr\" (\"1/1/10001 12:00:00 AM\")"), std::string::npos) << sentences[0];
  EXPECT_NE(sentences[0].find("it reads as 12/31/9999 11:59:59 PM"), std::string::npos) << sentences[0];
}

}  // namespace
