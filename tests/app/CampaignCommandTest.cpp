// `sniper campaign --autoplay` from a fresh profile: the auto-player walks the
// real screens (welcome gift, board, start button, mission, next button) and
// the profile shows each mission won and the next one unlocked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "AppTestFolder.h"
#include "InProcessCommand.h"
#include "app/CampaignCommand.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/RegionCampaign.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/store/ProfileStore.h"
#include "selection/RegionLevels.h"

namespace {

using apptest::Outcome;

Outcome campaign(const std::vector<std::string>& args) { return apptest::runSubcommand("campaign", args); }

// A long earlier campaign left the energy clock years after the start moment, and no energy.
void storeAnEmptyEnergyBarFrom2031(const std::string& path) {
  auto profile = platform::ProfileStore::open(path);
  profile->setInt("firstenergy", 1);
  profile->setInt("energy", 0);
  profile->setString("energyTime", "1/1/2031 9:00:00 AM");
}

TEST(CampaignCommand, AFreshProfileWinsTheWholeChapterInOrder) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  std::ostringstream log;
  const app::CampaignResult r = app::CampaignCommand::play(session, 1, 30, &log);
  EXPECT_TRUE(r.ran) << r.stuck << "\n" << log.str();
  EXPECT_EQ(r.missionsWon, 30) << log.str();
  EXPECT_EQ(r.attempts, 30) << "no mission should need a second try\n" << log.str();
  platform::ProfileStore& profile = *session.engine().services().profile;
  for (int n = 2; n <= 31; ++n) EXPECT_EQ(profile.getInt("mission" + std::to_string(n)), 1) << "mission" << n;
  // The last completion sends the board back to the first mission.
  EXPECT_EQ(profile.getInt("nextmission"), 1);
  EXPECT_GE(profile.getInt("cash"), 30 * 250);
  EXPECT_GE(profile.getInt("gold"), 30 * 100);
  // Thirty starts cost more energy than a full bar: the player had to wait.
  EXPECT_GT(r.waitedSeconds, 0);
}

// The region levels through the barracks: the map, the markers, the board's
// start with its checks and costs, the hand-over, the level, next back to
// the board. Every level opens the next, and each pays what its board shows.
TEST(CampaignCommand, TheRegionsArePlayedInOrderThroughTheBarracks) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  std::ostringstream log;
  const app::RegionCampaignResult r = app::RegionCampaign::play(session, 1, &log);
  EXPECT_TRUE(r.ran) << r.stuck << "\n" << log.str();
  EXPECT_EQ(r.levelsWon, 34) << log.str();
  EXPECT_EQ(r.attempts, 34) << "no level should need a second try\n" << log.str();
  platform::ProfileStore& profile = *session.engine().services().profile;
  for (int n = 2; n <= 15; ++n) EXPECT_EQ(profile.getInt("trainyard" + std::to_string(n)), 1) << n;
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(profile.getInt("ship" + std::to_string(n)), 1) << n;
  for (int n = 2; n <= 9; ++n) EXPECT_EQ(profile.getInt("zombie" + std::to_string(n)), 1) << n;
  int cash = 0, gold = 0;
  for (int region = 1; region <= 3; ++region)
    for (int n = 1; n <= game::RegionLevels::region(region)->levels; ++n) {
      cash += std::atoi(game::RegionLevels::level(region, n)->cash);
      gold += std::atoi(game::RegionLevels::level(region, n)->gold);
    }
  // The boards' rewards, and the head-shot bonus of 100 cash and 10 gold
  // for each level won with a head hit (the city's boss at least).
  const int bonuses = (r.cash - cash) / 100;
  EXPECT_GE(bonuses, 1);
  EXPECT_EQ(r.cash, cash + bonuses * 100);
  EXPECT_EQ(r.gold, gold + bonuses * 10);
  EXPECT_EQ(profile.getInt("mission2"), 0) << "the chapter is not touched";
  // 49 units of energy: the player had to wait for some.
  EXPECT_GT(r.waitedSeconds, 0);
  EXPECT_EQ(log.str().rfind("city 9: won"), log.str().size() - 12);
}

TEST(CampaignCommand, TheCommandReportsWhatWasWonAndKeepsItInTheProfile) {
  apptest::TestFolder folder;
  const std::string path = folder.file("campaign.db");
  const Outcome r = campaign({"--autoplay", "--last", "3", "--profile", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("mission 1: won\nmission 2: won\nmission 3: won\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("missions won: 3 of 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("nextmission 4"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("stopped at"), std::string::npos) << r.out;

  // A second run on the same profile starts where the board stands: mission 4
  // is open, and playing 1..3 again keeps it open.
  const Outcome again = campaign({"--autoplay", "--last", "3", "--profile", path});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("missions won: 3 of 3"), std::string::npos) << again.out;
}

// A clock set back behind the stored energy clock locked the energy, and the
// second campaign's first start (chapter or regions) waited in vain.
TEST(CampaignCommand, ACampaignOnAUsedProfileStartsItsClockAfterTheStoredMoments) {
  const struct {
    std::vector<std::string> args;
    const char* played;
  } cases[] = {{{"--autoplay", "--last", "1"}, "missions won: 1 of 1"},
               {{"--autoplay", "--regions"}, "region levels won: 34 of 34"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    apptest::TestFolder folder;
    const std::string path = folder.file("used.db");
    storeAnEmptyEnergyBarFrom2031(path);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--profile", path});
    const Outcome r = campaign(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.played), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stopped"), std::string::npos) << r.out;
  }
}

TEST(CampaignCommand, WrongCommandLinesExitTwoAndTouchNoProfile) {
  apptest::TestFolder folder;
  const std::string path = folder.file("never.db");
  struct Case {
    std::vector<std::string> args;
    const char* messagePart;
  };
  const Case cases[] = {
      {{"--profile", path}, "give --autoplay"},
      {{"--autoplay", "--last", "0", "--profile", path}, "--last needs a mission number from 1 to 30"},
      {{"--autoplay", "--last", "31", "--profile", path}, "--last needs a mission number from 1 to 30"},
      {{"--autoplay", "--seed", "-1", "--profile", path}, "--seed needs a whole number"},
      {{"--autoplay", "--fast", "--profile", path}, "unknown option \"--fast\""},
      {{"--autoplay", "--last"}, "--last"},
      {{"--autoplay", "--regions", "--last", "3", "--profile", path}, "give one or the other"},
      {{"--autoplay", "--last", " 3", "--profile", path}, "--last needs a mission number from 1 to 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = campaign(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(campaign({"--help"}).status, 0);
}

}  // namespace
