// The auto-player on the game's own mission scene: every chapter mission won
// by a careful player, each lost by a way its rules name, and replays that
// give the same profile. One case per mission, so the runner can spread them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "AppTestFolder.h"
#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "app/ProfileCommand.h"
#include "platform/reflect/TypeInfo.h"

namespace {

// Plenty for a careful player; a lost mission ends long before.
constexpr int kMaxSeconds = 150;

std::unique_ptr<app::GameSession> freshSession(const std::string& profilePath = "") {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.profilePath = profilePath;
  so.loadFirstScene = false;
  return std::make_unique<app::GameSession>(so);
}

app::AutoplayResult play(int mission, app::PlayPlan plan, const std::string& profilePath = "") {
  auto session = freshSession(profilePath);
  return app::AutoplayCommand::playMission(*session, mission, 7, kMaxSeconds, plan);
}

class AutoplayWins : public testing::TestWithParam<int> {};

TEST_P(AutoplayWins, TheMissionIsWonWithoutHarmingACivilian) {
  const app::AutoplayResult r = play(GetParam(), app::PlayPlan::Win);
  ASSERT_TRUE(r.ran);
  EXPECT_TRUE(r.won) << "lost: " << app::lossCauseName(r.lostBy) << ", " << r.shots << " shots, " << r.frames
                     << " frames";
  EXPECT_GE(r.cash, 250);
  EXPECT_GE(r.gold, 100);
  EXPECT_EQ(r.xp, 15);
}

INSTANTIATE_TEST_SUITE_P(EveryChapterMission, AutoplayWins, testing::Range(1, 31),
                         [](const testing::TestParamInfo<int>& tc) { return "Mission" + std::to_string(tc.param); });

struct LossCase {
  int mission;
  app::PlayPlan plan;
  app::LossCause cause;
};

const char* planName(app::PlayPlan plan) {
  switch (plan) {
    case app::PlayPlan::Win: return "win";
    case app::PlayPlan::Idle: return "idle";
    case app::PlayPlan::ShootCivilian: return "civilian";
    case app::PlayPlan::MissShot: return "miss";
  }
  return "?";
}

// How a case shows in test names and failures.
void PrintTo(const LossCase& c, std::ostream* os) {
  *os << "mission " << c.mission << ", plan " << planName(c.plan) << ", lost by " << app::lossCauseName(c.cause);
}

class AutoplayLosses : public testing::TestWithParam<LossCase> {};

TEST_P(AutoplayLosses, TheMissionIsLostTheWayItsRulesSay) {
  const LossCase& c = GetParam();
  const app::AutoplayResult r = play(c.mission, c.plan);
  ASSERT_TRUE(r.ran);
  EXPECT_FALSE(r.won);
  EXPECT_LT(r.frames, kMaxSeconds * 40) << "the mission never ended";
  EXPECT_EQ(app::lossCauseName(r.lostBy), std::string(app::lossCauseName(c.cause)));
  EXPECT_EQ(r.cash, 0);
  EXPECT_EQ(r.xp, 0);
}

using app::LossCause;
using app::PlayPlan;

// Doing nothing loses where a target walks to its goal, a crate is set to
// blow or the alarm raises itself; a shot into the sky brings the return fire
// of the shoot-back missions (or sets a waiting target going); where neither
// ends the mission, shooting a civilian does.
const LossCase kLosses[] = {
    {1, PlayPlan::MissShot, LossCause::Arrival},     {2, PlayPlan::Idle, LossCause::Arrival},
    {3, PlayPlan::MissShot, LossCause::Health},      {4, PlayPlan::Idle, LossCause::Arrival},
    {5, PlayPlan::Idle, LossCause::Arrival},         {6, PlayPlan::Idle, LossCause::Arrival},
    {7, PlayPlan::Idle, LossCause::Arrival},         {8, PlayPlan::MissShot, LossCause::Health},
    {9, PlayPlan::Idle, LossCause::Arrival},         {10, PlayPlan::Idle, LossCause::Blast},
    {11, PlayPlan::Idle, LossCause::Arrival},        {12, PlayPlan::MissShot, LossCause::Health},
    {13, PlayPlan::ShootCivilian, LossCause::Civilian}, {14, PlayPlan::MissShot, LossCause::Health},
    {15, PlayPlan::Idle, LossCause::Arrival},        {16, PlayPlan::ShootCivilian, LossCause::Civilian},
    {17, PlayPlan::MissShot, LossCause::Health},     {18, PlayPlan::ShootCivilian, LossCause::Civilian},
    {19, PlayPlan::Idle, LossCause::Arrival},        {20, PlayPlan::MissShot, LossCause::Arrival},
    {21, PlayPlan::Idle, LossCause::Health},         {22, PlayPlan::ShootCivilian, LossCause::Civilian},
    {23, PlayPlan::MissShot, LossCause::Health},     {24, PlayPlan::Idle, LossCause::Arrival},
    {25, PlayPlan::Idle, LossCause::Health},         {26, PlayPlan::ShootCivilian, LossCause::Civilian},
    {27, PlayPlan::Idle, LossCause::Arrival},        {28, PlayPlan::MissShot, LossCause::Health},
    {29, PlayPlan::ShootCivilian, LossCause::Civilian}, {30, PlayPlan::Idle, LossCause::Arrival},
};

INSTANTIATE_TEST_SUITE_P(EveryChapterMission, AutoplayLosses, testing::ValuesIn(kLosses),
                         [](const testing::TestParamInfo<LossCase>& tc) {
                           return "Mission" + std::to_string(tc.param.mission);
                         });

TEST(AutoplayMission, ReplayGivesTheSameProfile) {
  apptest::TestFolder folder;
  std::string listed[2];
  for (int run = 0; run < 2; ++run) {
    const std::string path = folder.file("run" + std::to_string(run) + ".db");
    const app::AutoplayResult r = play(3, app::PlayPlan::Win, path);
    ASSERT_TRUE(r.ran);
    std::ostringstream out, err;
    ASSERT_EQ(app::runProfileCommand({"list", "--profile", path}, out, err), 0) << err.str();
    listed[run] = out.str();
  }
  EXPECT_FALSE(listed[0].empty());
  EXPECT_EQ(listed[0], listed[1]);
}

}  // namespace
