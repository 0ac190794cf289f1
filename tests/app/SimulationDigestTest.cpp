// The real missions run alike twice: a busy mission after a fixed time, and
// a whole auto-played mission, fold every pose, flag and changed shared
// field into one value, and two runs must give the same. Nothing is stored:
// mission content changes often and on purpose, so a stored value would
// only be refreshed; the simulation's own stored fingerprint is on a scene
// of its own (SimulationSceneDigestTest).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneDigest.h"

namespace {

struct DigestCase {
  const char* name;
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

class SimulationDigest : public testing::TestWithParam<DigestCase> {};

TEST_P(SimulationDigest, TwoRunsAgree) {
  const DigestCase& c = GetParam();
  EXPECT_EQ(digestOf(c), digestOf(c)) << "two runs of mission " << c.mission
                                      << " differ: something reads outside the fixed inputs (clock, seed, frame time)";
}

INSTANTIATE_TEST_SUITE_P(Missions, SimulationDigest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DigestCase>& tc) { return tc.param.name; });

}  // namespace
