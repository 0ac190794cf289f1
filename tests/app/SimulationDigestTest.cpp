// The simulation as a stored fingerprint: a busy mission after a fixed time,
// and a whole auto-played mission, fold every pose, flag and changed shared field into
// one value kept in tests/fixtures/digests/. A change that alters what a run
// does, however slightly, shows here; a deliberate one refreshes the stored
// values (the failure message says how).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AppTestFolder.h"
#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneDigest.h"

namespace {

struct DigestCase {
  const char* name;  // also the stored file's name
  int mission;
  app::PlayPlan plan;
  int seconds;  // at most; a mission that ends sooner is fingerprinted at its end
};

// Mission 13: nine people, hostages and the alarm; cut off mid-play. Mission
// 30 auto-played to its win, ragdolls, blood and end screen included.
const DigestCase kCases[] = {
    {"busy_mission13_10s", 13, app::PlayPlan::Win, 10},
    {"autoplayed_mission30", 30, app::PlayPlan::Win, 150},
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

std::string digestOf(const DigestCase& c) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  const auto sharedAtStart = platform::SceneDigest::sharedFields();
  std::ostringstream trace;
  const app::AutoplayResult r = app::AutoplayCommand::playMission(session, c.mission, 7, c.seconds, c.plan, &trace);
  EXPECT_TRUE(r.ran);
  platform::SceneDigest digest;
  digest.addText(trace.str());
  digest.addText(std::to_string(r.frames) + " frames, " + std::to_string(r.shots) + " shots, won " +
                 std::to_string(r.won));
  digest.addScene(*session.engine().scene());
  digest.addSharedFieldsChangedSince(sharedAtStart);
  return digest.hex();
}

std::string storedFile(const DigestCase& c) {
  return std::string(SNIPER_TEST_FIXTURES) + "/digests/" + c.name + ".txt";
}

class SimulationDigest : public testing::TestWithParam<DigestCase> {};

TEST_P(SimulationDigest, MatchesTheStoredValue) {
  const DigestCase& c = GetParam();
  const std::string got = digestOf(c);
  EXPECT_EQ(digestOf(c), got) << "two runs of the same mission differ: something reads outside the fixed inputs";
  const std::string file = storedFile(c);
  if (const char* update = std::getenv("SNIPER_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    std::ofstream(file) << got << "\n";
    return;
  }
  std::string stored = apptest::readFile(file);
  while (!stored.empty() && (stored.back() == '\n' || stored.back() == ' ')) stored.pop_back();
  EXPECT_EQ(got, stored) << "mission " << c.mission << " no longer simulates as it did (" << file
                         << "). If that is meant (mission content or the simulation changed on purpose), refresh "
                            "the stored values with\n  SNIPER_UPDATE_REFERENCES=1 build/ci/tests/sniper_tests "
                            "--gtest_filter='*SimulationDigest*'\nand commit them with the change.";
}

INSTANTIATE_TEST_SUITE_P(Missions, SimulationDigest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DigestCase>& tc) { return tc.param.name; });

}  // namespace
