/*
 * Checks the profile's key table from two sides: asking for the kind of a single name, and reading
 * the whole list. The first test pins down which names are known and what each holds, with near
 * misses that must give no kind. The second ties the sides together, as a listed key must also
 * have a kind.
 */
#include "profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using game::ProfileKeys;
using platform::ValueKind;

// A family's number must be written plainly, so "mission2" is known and "mission02" is not.
// Suffixes don't spread over a family either: "gun1damage" is a key, "gun2damage" is none.
TEST(ProfileKeys, KnowsEachKeyWithItsKind) {
  const struct {
    const char* key;
    std::optional<ValueKind> kind;
  } cases[] = {
      {"cash", ValueKind::Int},          {"energyTime", ValueKind::Text}, {"sensitivity", ValueKind::Float},
      {"volume", ValueKind::Float},      {"spintimer", ValueKind::Float}, {"DailyBonus", ValueKind::Text},
      {"PlayDate", ValueKind::Text},     {"time", ValueKind::Text},       {"name", ValueKind::Text},
      {"BonusDay", ValueKind::Int},      {"d", ValueKind::Int},           {"gun1damage", ValueKind::Int},
      {"gun1zoom", ValueKind::Int},      {"ingamesniper", ValueKind::Int},
      // The ends of each numbered family, and one step past them.
      {"mission1", std::nullopt},        {"mission2", ValueKind::Int},    {"mission31", ValueKind::Int},
      {"mission32", std::nullopt},       {"trainyard1", std::nullopt},    {"trainyard15", ValueKind::Int},
      {"trainyard16", std::nullopt},     {"ship2", ValueKind::Int},       {"ship10", ValueKind::Int},
      {"ship11", std::nullopt},          {"zombie2", ValueKind::Int},     {"zombie9", ValueKind::Int},
      {"zombie10", std::nullopt},        {"gun0", std::nullopt},          {"gun1", ValueKind::Int},
      {"gun9", ValueKind::Int},          {"gun10", std::nullopt},         {"gun2damage", std::nullopt},
      // Keys are case-sensitive and exact.
      {"Cash", std::nullopt},            {"dailybonus", std::nullopt},
      {"cash ", std::nullopt},           {"", std::nullopt},              {"mission02", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ProfileKeys::kindOf(c.key), c.kind) << "\"" << c.key << "\"";
}

TEST(ProfileKeys, ListsEveryKeyOnceInOrder) {
  const auto keys = ProfileKeys::allKeys();
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // adjacent_find only sees equal neighbours, so it proves there are no duplicates because the
  // list was found sorted just before.
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  for (const auto& key : keys) EXPECT_TRUE(ProfileKeys::kindOf(key).has_value()) << key;
  // The first five come from inside each numbered family, to show that the list spells out the
  // members between the ends.
  for (const char* key : {"mission17", "trainyard8", "ship5", "zombie4", "gun5", "firstenergy", "timeHr"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

}  // namespace
