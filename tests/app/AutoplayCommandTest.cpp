// `sniper play --mission N --autoplay`: what it prints for a played mission
// and how it refuses a wrong command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "AppTestFolder.h"
#include "InProcessCommand.h"
#include "app/CommandLine.h"
#include "platform/store/ProfileStore.h"

namespace {

using apptest::Outcome;

Outcome play(const std::vector<std::string>& args) { return apptest::runSubcommand("play", args); }

TEST(AutoplayCommand, ALostMissionSaysHowAndTheTraceNamesTheShot) {
  apptest::TestFolder folder;
  // The mission is given as --mission=2 here and as two words in the next test; both spellings are
  // accepted.
  const Outcome o = play({"--mission=2", "--autoplay", "--plan", "civilian", "--trace", "--profile", folder.file("p.db")});
  // Losing is a result, not an error: the status stays 0 and the result line tells how the mission
  // ended.
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("result: lost (a civilian was shot)\n"), std::string::npos) << o.out;
  // The civilian plan ends the mission with a single shot, and a lost mission pays nothing. The
  // word "shots" stays plural even for one.
  EXPECT_NE(o.out.find("rewards: cash +0 gold +0 xp +0 (1 shots, "), std::string::npos) << o.out;
  // The trace shows the shot and the ray resting on a civilian's hit box.
  EXPECT_NE(o.out.find(": fire at /Missions/Mission2/"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("[pedestrian]"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("fail 1"), std::string::npos) << o.out;
}

TEST(AutoplayCommand, AWonMissionPrintsItsRewards) {
  apptest::TestFolder folder;
  const Outcome o = play({"--autoplay", "--mission", "1", "--seed", "3", "--profile", folder.file("p.db")});
  ASSERT_EQ(o.status, 0) << o.err;
  // A match at position 0 means the output starts with these two lines. The cash amount after the
  // plus sign is left open.
  EXPECT_EQ(o.out.rfind("result: won\nrewards: cash +", 0), 0u) << o.out;
}

// A second game on a used profile plays on after the moments it stores, not
// back at the fixed first moment (the analytics carry the game's clock).
TEST(AutoplayCommand, ASecondPlayOnAUsedProfileStartsItsClockAfterTheStoredMoments) {
  apptest::TestFolder folder;
  const std::string path = folder.file("used.db");
  ASSERT_EQ(play({"--autoplay", "--mission", "1", "--profile", path}).status, 0);
  {
    // The inner scope releases this handle on the profile before the next play opens the same
    // file.
    auto profile = platform::ProfileStore::open(path);
    // A moment years after the 1/1/2026 start of a fresh profile, so the two possible clocks
    // cannot be confused below.
    profile->setString("energyTime", "3/2/2031 9:00:00 AM");
  }
  ASSERT_EQ(play({"--autoplay", "--mission", "2", "--profile", path}).status, 0);
  ASSERT_EQ(play({"--autoplay", "--region", "trainyard", "--level", "1", "--profile", path}).status, 0);
  // All three plays use one profile, so their events collect in the one file beside it.
  const std::string events = apptest::readFile(folder.file("analytics.jsonl"));
  EXPECT_NE(events.find("{\"name\":\"LevelStart\",\"time\":\"1/1/2026 12:00:00 PM\",\"values\":{\"levelindex\":1}}"),
            std::string::npos)
      << events;
  // The stored moment is 9:00:00 and the second game's start is logged at 9:01:00, one minute
  // later.
  EXPECT_NE(events.find("{\"name\":\"LevelStart\",\"time\":\"3/2/2031 9:01:00 AM\",\"values\":{\"levelindex\":2}}"),
            std::string::npos)
      << events;
  // The search begins at mission 2's values, so it covers what was logged after that point,
  // including the train yard play. The time stands before the values in a line, which is why
  // mission 2's own start is checked separately above.
  EXPECT_EQ(events.find("1/1/2026", events.find("levelindex\":2")), std::string::npos) << events;
}

TEST(AutoplayCommand, WrongCommandLinesExitTwoAndTouchNoProfile) {
  apptest::TestFolder folder;
  // Nothing creates this file; its absence is checked after the loop.
  const std::string path = folder.file("never.db");
  struct Case {
    std::vector<std::string> args;
    const char* messagePart;
  };
  // Each case breaks one rule. Level 11 is one past the ship's ten, and seed 4294967296 is 2 to
  // the power 32, one more than an unsigned 32-bit number can hold. The case for a missing value
  // has to end at --mission, so it carries no profile path.
  const Case cases[] = {
      {{"--autoplay", "--profile", path}, "give both --mission N and --autoplay"},
      {{"--autoplay", "--mission", "0", "--profile", path}, "--mission needs a mission number from 1 to 30"},
      {{"--autoplay", "--mission", "3x", "--profile", path}, "--mission needs a mission number from 1 to 30"},
      // Numbers are whole words: nothing before or after them.
      {{"--autoplay", "--mission", " 1", "--profile", path}, "--mission needs a mission number from 1 to 30"},
      {{"--autoplay", "--mission", "+1", "--profile", path}, "--mission needs a mission number from 1 to 30"},
      {{"--autoplay", "--mission", "1 ", "--profile", path}, "--mission needs a mission number from 1 to 30"},
      {{"--autoplay", "--mission", "1", "--seed", " 7", "--profile", path}, "--seed needs a whole number"},
      {{"--autoplay", "--mission", "3", "--seed", "4294967296", "--profile", path}, "--seed needs a whole number"},
      {{"--autoplay", "--mission", "3", "--plan", "lose", "--profile", path}, "--plan is one of win, idle, civilian, miss"},
      {{"--autoplay", "--mission", "3", "--fast", "--profile", path}, "unknown option \"--fast\""},
      {{"--autoplay", "--mission"}, "--mission needs a value"},
      {{"--autoplay", "--region", "moon", "--level", "1", "--profile", path}, "--region is one of trainyard, ship, city"},
      {{"--autoplay", "--region", "ship", "--level", "11", "--profile", path}, "needs --level N from 1 to 10"},
      {{"--autoplay", "--region", "city", "--profile", path}, "needs --level N from 1 to 9"},
      {{"--autoplay", "--level", "2", "--profile", path}, "--level goes with --region"},
      {{"--autoplay", "--mission", "2", "--region", "ship", "--level", "2", "--profile", path}, "not both"},
  };
  for (const auto& c : cases) {
    // Adds the expected message to any failure inside the loop, which shows the case that failed.
    SCOPED_TRACE(c.messagePart);
    const Outcome o = play(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.messagePart), std::string::npos) << o.err;
  }
  // Checked once after all the cases, so a single refusal that opened the profile too early would
  // show here.
  EXPECT_FALSE(std::filesystem::exists(path));
  // Help is answered even though --autoplay stands here without the mission it otherwise needs.
  const Outcome help = play({"--autoplay", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--plan"), std::string::npos) << help.out;
}

}  // namespace
