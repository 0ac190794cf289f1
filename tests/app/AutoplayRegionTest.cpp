// The auto-player on the region levels' own scenes: each of the 34 levels
// won by a careful player, paying what its board shows, opening the next
// level and recording its start and completion with the region; each lost
// by a way its rules name, paying and spending nothing. One case per level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "mission/FailureReason.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/store/ProfileStore.h"
#include "selection/RegionLevels.h"

namespace {

using app::LossCause;
using app::PlayPlan;
using game::RegionLevels;

// The limit handed to playRegionLevel. The loss test derives its own bound from it: 150 seconds at
// 40 frames per second is 6000 frames.
constexpr int kMaxSeconds = 150;
// The energy each run starts with and is expected to end with. It is above zero, so a level that
// took energy would show as a lower number.
constexpr int kEnergy = 5;

struct Level {
  int region;
  int n;
};

// gtest uses this text as the suffix of the case name, so a region's id may hold only letters,
// digits or underscores, and no two levels may give the same text.
std::string levelName(const Level& l) { return std::string(RegionLevels::region(l.region)->id) + std::to_string(l.n); }

// The level counts come from the region table, so a level added there gets a win case with no
// change here. The loop relies on the three region constants being consecutive numbers.
std::vector<Level> everyLevel() {
  std::vector<Level> out;
  for (int r = RegionLevels::kTrainYard; r <= RegionLevels::kDestroyedCity; ++r)
    for (int n = 1; n <= RegionLevels::region(r)->levels; ++n) out.push_back({r, n});
  return out;
}

// The session travels with the result because the checks read the profile and the recorded events
// after the level has ended. The reference from profile() is good only while this object lives.
struct Played {
  app::AutoplayResult result;
  std::unique_ptr<app::GameSession> session;
  platform::ProfileStore& profile() { return *session->engine().services().profile; }
};

// Plays one level in a session of its own, so no case sees the money, unlocks or events of another
// and the cases can run in any order.
Played play(const Level& l, PlayPlan plan) {
  // Shared static fields outlive a session, so they are reset before the new one is built;
  // otherwise an earlier case could leak into this one.
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  Played p;
  p.session = std::make_unique<app::GameSession>(so);
  // Stored before the level starts, so that the comparison afterwards has a known starting value.
  p.profile().setInt("energy", kEnergy);
  p.result = app::AutoplayCommand::playRegionLevel(*p.session, l.region, l.n, 7, kMaxSeconds, plan);
  return p;
}

class RegionWins : public testing::TestWithParam<Level> {};

TEST_P(RegionWins, TheLevelIsWonPaysItsBoardAndOpensTheNext) {
  const Level& l = GetParam();
  Played p = play(l, PlayPlan::Win);
  const app::AutoplayResult& r = p.result;
  ASSERT_TRUE(r.ran);
  ASSERT_TRUE(r.won) << "lost: " << app::lossCauseName(r.lostBy) << ", " << r.shots << " shots, " << r.frames
                     << " frames";
  const game::RegionLevel* board = RegionLevels::level(l.region, l.n);
  // The board's reward, and the head-shot bonus (100 cash, 10 gold) when a
  // head was hit: the city's boss dies of nothing else.
  const int bonusCash = r.cash - std::atoi(board->cash), bonusGold = r.gold - std::atoi(board->gold);
  EXPECT_TRUE((bonusCash == 0 && bonusGold == 0) || (bonusCash == 100 && bonusGold == 10))
      << "paid " << r.cash << " cash, " << r.gold << " gold";
  if (l.region == RegionLevels::kDestroyedCity && l.n == 9) {
    EXPECT_EQ(bonusCash, 100) << "the boss falls to a head shot";
  }
  EXPECT_EQ(p.profile().getInt("energy"), kEnergy) << "the board spends the energy, not the level";
  const std::string next = RegionLevels::unlockKey(l.region, l.n + 1);
  if (!next.empty()) {
    EXPECT_EQ(p.profile().getInt(next), 1) << next;
  }
  EXPECT_EQ(p.profile().getInt("mission2"), 0) << "a region level opens no chapter mission";
  std::vector<std::string> seen;
  for (const auto& e : p.session->services().analytics().events()) {
    seen.push_back(e.name);
    EXPECT_EQ(e.values.value("levelindex", 0), l.n);
    EXPECT_EQ(e.values.value("region", std::string()), RegionLevels::region(l.region)->id);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LevelStart", "LevelComplete"}));
}

INSTANTIATE_TEST_SUITE_P(EveryRegionLevel, RegionWins, testing::ValuesIn(everyLevel()),
                         [](const testing::TestParamInfo<Level>& tc) { return levelName(tc.param); });

struct LossCase {
  Level level;
  PlayPlan plan;
  LossCause cause;
};

// gtest finds this overload through the type's namespace and prints it in failure messages in
// place of the raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) {
  *os << levelName(c.level) << ", lost by " << app::lossCauseName(c.cause);
}

constexpr int TY = RegionLevels::kTrainYard, SH = RegionLevels::kShip, CT = RegionLevels::kDestroyedCity;

class RegionLosses : public testing::TestWithParam<LossCase> {};

TEST_P(RegionLosses, TheLevelIsLostTheWayItsRulesSayAndCostsNothingMore) {
  const LossCase& c = GetParam();
  Played p = play(c.level, c.plan);
  const app::AutoplayResult& r = p.result;
  ASSERT_TRUE(r.ran);
  EXPECT_FALSE(r.won);
  EXPECT_LT(r.frames, kMaxSeconds * 40) << "the level never ended";
  EXPECT_EQ(app::lossCauseName(r.lostBy), std::string(app::lossCauseName(c.cause)));
  // The failure screen names what happened here: in the destroyed city the
  // zombies do the harm and the arriving.
  using Why = game::FailureReason;
  const bool city = c.level.region == CT;
  Why::Reason expected = Why::kEscaped;
  switch (c.cause) {
    case LossCause::Health: expected = city ? Why::kZombies : Why::kKilled; break;
    case LossCause::Arrival: expected = city ? Why::kZombieArrived : Why::kEscaped; break;
    case LossCause::Civilian: expected = Why::kCivilian; break;
    case LossCause::Blast: expected = Why::kBomb; break;
    case LossCause::None: break;
  }
  auto* screen = p.session->engine().scene()->firstOfType<Why>();
  ASSERT_NE(screen, nullptr) << "the failure screen is up";
  EXPECT_EQ(screen->reason(), expected);
  ASSERT_NE(screen->reasonText, nullptr);
  EXPECT_EQ(screen->reasonText->text, Why::textFor(expected));
  EXPECT_EQ(r.cash, 0);
  EXPECT_EQ(r.gold, 0);
  EXPECT_EQ(p.profile().getInt("energy"), kEnergy);
  const std::string next = RegionLevels::unlockKey(c.level.region, c.level.n + 1);
  if (!next.empty()) {
    EXPECT_EQ(p.profile().getInt(next), 0);
  }
}

// Doing nothing loses where a target walks to its goal, a crate is set to
// blow, gunners fire from the start or zombies walk up to the rifle; a shot
// into the sky sets a hiding or standing target going, or brings the return
// fire of the levels that shoot back; where civilians stand, shooting one
// loses too.
const LossCase kLosses[] = {
    {{TY, 1}, PlayPlan::Idle, LossCause::Arrival},     {{TY, 2}, PlayPlan::ShootCivilian, LossCause::Civilian},
    {{TY, 3}, PlayPlan::Idle, LossCause::Arrival},     {{TY, 4}, PlayPlan::MissShot, LossCause::Arrival},
    {{TY, 5}, PlayPlan::ShootCivilian, LossCause::Civilian}, {{TY, 6}, PlayPlan::Idle, LossCause::Arrival},
    {{TY, 7}, PlayPlan::Idle, LossCause::Arrival},     {{TY, 8}, PlayPlan::Idle, LossCause::Arrival},
    {{TY, 9}, PlayPlan::MissShot, LossCause::Arrival}, {{TY, 10}, PlayPlan::MissShot, LossCause::Health},
    {{TY, 11}, PlayPlan::Idle, LossCause::Blast},      {{TY, 12}, PlayPlan::Idle, LossCause::Arrival},
    {{TY, 13}, PlayPlan::Idle, LossCause::Arrival},    {{TY, 14}, PlayPlan::MissShot, LossCause::Health},
    {{TY, 15}, PlayPlan::Idle, LossCause::Arrival},
    {{SH, 1}, PlayPlan::Idle, LossCause::Arrival},     {{SH, 2}, PlayPlan::ShootCivilian, LossCause::Civilian},
    {{SH, 3}, PlayPlan::MissShot, LossCause::Health},  {{SH, 4}, PlayPlan::MissShot, LossCause::Health},
    {{SH, 5}, PlayPlan::Idle, LossCause::Arrival},     {{SH, 6}, PlayPlan::ShootCivilian, LossCause::Civilian},
    {{SH, 7}, PlayPlan::MissShot, LossCause::Arrival}, {{SH, 8}, PlayPlan::Idle, LossCause::Health},
    {{SH, 9}, PlayPlan::Idle, LossCause::Arrival},     {{SH, 10}, PlayPlan::MissShot, LossCause::Health},
    {{CT, 1}, PlayPlan::Idle, LossCause::Health},      {{CT, 2}, PlayPlan::Idle, LossCause::Arrival},
    {{CT, 3}, PlayPlan::MissShot, LossCause::Health},  {{CT, 4}, PlayPlan::ShootCivilian, LossCause::Civilian},
    {{CT, 5}, PlayPlan::Idle, LossCause::Health},      {{CT, 6}, PlayPlan::Idle, LossCause::Arrival},
    {{CT, 7}, PlayPlan::ShootCivilian, LossCause::Civilian}, {{CT, 8}, PlayPlan::Idle, LossCause::Health},
    {{CT, 9}, PlayPlan::Idle, LossCause::Health},
};

// Names come from the level alone, so the list can hold one row per level; gtest rejects a second
// row with the same name.
INSTANTIATE_TEST_SUITE_P(EveryRegionLevel, RegionLosses, testing::ValuesIn(kLosses),
                         [](const testing::TestParamInfo<LossCase>& tc) { return levelName(tc.param.level); });

}  // namespace
