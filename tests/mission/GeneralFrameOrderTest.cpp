// The mission controller's frame runs its fourteen steps once each, in the
// order the mission rules give them, whatever state the mission is in.
#include <string>
#include <vector>

#include "mission/MissionFixture.h"
#include "profile/MissionState.h"

namespace missiontest {
namespace {

const std::vector<std::string> kOrder = {
    "banner under screens", "blood overlay",    "return fire",   "health bar",
    "health out",           "volume from slider", "alarm music", "zoom read-out",
    "head-shot bonus",      "volume stored",    "graphics quality", "sensitivity",
    "won",                  "lost"};

class GeneralFrameOrder : public MissionTest {};

TEST_F(GeneralFrameOrder, EveryFrameRunsTheNamedStepsInOrder) {
  play(14);
  std::vector<std::string> trace;
  general().traceFrameInto(&trace);
  struct Moment {
    const char* what;
    void (*set)();
  } moments[] = {
      {"playing", [] {}},
      {"alarm up", [] { game::MissionState::chaosNow = true; }},
      {"won and lost at once", [] { game::MissionState::complete = game::MissionState::fail = true; }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    m.set();
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, kOrder);
  }
  general().traceFrameInto(nullptr);
}

}  // namespace
}  // namespace missiontest
