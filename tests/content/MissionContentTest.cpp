// The thirty mission set-ups of the shipped mission scene, played on the real
// scene with real physics: each set-up comes up complete (its targets with hit
// boxes and in sight of the sniper's roof, its civilians, its paths), killing
// its targets wins it, and it is lost the ways its rules allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "characters/AIWayPoints.h"
#include "characters/BezierMover.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "characters/Mission4.h"
#include "content/LevelLayout.h"
#include "characters/MissionCompletionScript.h"
#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/view/Figure.h"
#include "platform/view/Shape.h"

namespace {

using game::CharacterGenericHandler;
using game::DoNotKillCafcs;
using game::General;
using game::MissionCompletionScript;
using game::Player_Controller;
using platform::SceneObject;
using platform::Vec3;

// What each mission must hold, and how it may be lost when the player does nothing
// (`alarm`: the loss needs the alarm first, as after a missed shot).
struct MissionCase {
  int mission;
  int targets;            // characters that must die
  int numberOfTargets;    // the aiming ray's count at start
  bool alarmAtStart;      // raised by the characters themselves
  bool lostWithoutShots;  // fails on its own if the player waits
  bool lostAfterAlarm;    // fails once the alarm is up (return fire, flight or blast)
};

// clang-format off
const MissionCase kMissions[] = {
    {1, 1, 0, false, false, true},  {2, 1, 0, false, true, true},   {3, 3, 3, false, false, true},
    {4, 1, 0, false, true, true},   {5, 1, 0, false, true, true},   {6, 3, 3, false, true, true},
    {7, 2, 2, false, true, true},   {8, 3, 3, false, false, true},  {9, 1, 0, false, true, true},
    {10, 3, 3, false, true, true},  {11, 1, 0, false, true, true},  {12, 2, 2, false, false, true},
    {13, 3, 3, false, false, true}, {14, 2, 2, false, true, true},  {15, 2, 2, false, true, true},
    {16, 1, 0, false, true, true},  {17, 1, 0, false, false, true}, {18, 2, 2, false, false, true},
    {19, 2, 2, false, true, true},  {20, 1, 0, false, false, true}, {21, 2, 2, true, true, true},
    {22, 2, 2, false, false, false}, {23, 3, 3, false, false, true}, {24, 1, 0, false, true, true},
    {25, 2, 2, true, true, true},   {26, 2, 2, false, true, true},  {27, 2, 2, false, true, true},
    {28, 3, 3, false, true, true},  {29, 3, 3, false, true, true},  {30, 5, 5, true, true, true},
};
// clang-format on

void PrintTo(const MissionCase& c, std::ostream* os) { *os << "mission " << c.mission; }
std::string caseName(const MissionCase& c) { return "Mission" + std::to_string(c.mission); }

// A careful player gets at least this long before a mission is lost by waiting.
constexpr double kShortestGrace = 15.0;

// One case per mission (and per way of losing), so the runner spreads them.
class MissionContent : public missiontest::MissionTest {
 public:
  MissionContent() {
    useGameScenes();
    engine->setPhysicsFactory(platform::makeBulletWorld);
  }

  SceneObject& setup(int n) { return obj("/Missions/Mission" + std::to_string(n)); }
  MissionCompletionScript& rules() {
    auto* c = obj("/Missions").getComponent<MissionCompletionScript>();
    if (!c) throw std::runtime_error("no completion rules on /Missions");
    return *c;
  }
  // The completion rules' references of mission n, read through their field
  // names: "mission5Char" for a single target, "mission3Char1".. otherwise.
  std::vector<CharacterGenericHandler*> targetsOf(const MissionCase& c) {
    std::vector<CharacterGenericHandler*> out;
    for (int k = 1; k <= c.targets; ++k) {
      std::string name = "mission" + std::to_string(c.mission) + "Char";
      if (c.targets > 1) name += std::to_string(k);
      const platform::FieldInfo* f = rules().type().field(name);
      if (!f) throw std::runtime_error("no field " + name);
      out.push_back(dynamic_cast<CharacterGenericHandler*>(f->referent(rules(), 0).component));
    }
    return out;
  }
  template <class T>
  std::vector<T*> inSetup(int n) {
    std::vector<T*> out;
    for (T* c : scene().componentsOfType<T>(true))
      if (c->object().path().rfind(setup(n).path() + "/", 0) == 0) out.push_back(c);
    return out;
  }
  // Seconds until `done` holds, or -1 after `limit` seconds.
  double secondsUntil(const std::function<bool()>& done, double limit) {
    const int frames = static_cast<int>(limit / platform::Time::kHeadlessFrame);
    for (int i = 0; i < frames; ++i) {
      if (done()) return double(i) * platform::Time::kHeadlessFrame;
      engine->frame();
    }
    return -1.0;
  }
  // The first thing a ray from the sniper's eye to the point meets.
  SceneObject* firstHitFromRoof(const Vec3& point) {
    const Vec3 eye = scene().findWithTag("MainCamera")->transform().position();
    platform::RaycastHit hit;
    platform::Physics::syncTransforms();
    if (!platform::Physics::raycast(eye, glm::normalize(point - eye), 10000.0f, hit)) return nullptr;
    return hit.object;
  }
  // Whether the roof sees the person's chest or head; `blocker` names what
  // was in the way.
  bool inSight(SceneObject& person, std::string* blocker = nullptr) {
    const Vec3 feet = person.transform().position();
    for (float height : {1.2f, 1.66f, 0.8f}) {
      SceneObject* hit = firstHitFromRoof(feet + Vec3(0, height, 0));
      if (hit && hit->parent() == &person) return true;
      if (blocker) *blocker = hit ? hit->path() : "nothing";
    }
    return false;
  }
  // Lets the boss car of the last mission drop its passenger.
  void waitForPassenger(const MissionCase& c) {
    for (CharacterGenericHandler* t : targetsOf(c))
      if (!t->object().activeSelf()) {
        ASSERT_GT(secondsUntil([&] { return t->object().activeSelf(); }, 30), 0.0);
      }
  }
};

class EveryMission : public MissionContent, public testing::WithParamInterface<MissionCase> {};

TEST_P(EveryMission, SetUpComesUpCompleteWithItsTargetsCiviliansAndPaths) {
  const MissionCase& c = GetParam();
  play(c.mission);
  frames(1);
  for (int n = 1; n <= 30; ++n) EXPECT_EQ(setup(n).activeSelf(), n == c.mission) << n;
  EXPECT_EQ(game::Raycasting::numberOfTargets, c.numberOfTargets);
  EXPECT_EQ(Player_Controller::chaosNow, c.alarmAtStart);

  const auto targets = targetsOf(c);
  ASSERT_EQ(static_cast<int>(targets.size()), c.targets);
  std::set<CharacterGenericHandler*> distinct(targets.begin(), targets.end());
  EXPECT_EQ(distinct.size(), targets.size());
  for (CharacterGenericHandler* t : targets) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->object().parent(), &setup(c.mission));
    std::set<std::string> tags;
    for (size_t i = 0; i < t->object().childCount(); ++i) tags.insert(t->object().child(i)->tag());
    EXPECT_TRUE(tags.count("body") && tags.count("head")) << t->object().path();
    EXPECT_NE(t->thisRagdoll, nullptr);
    EXPECT_TRUE(t->characterClass == CharacterGenericHandler::kUnarmed ||
                t->characterClass == CharacterGenericHandler::kArmed);
    if (t->object().activeSelf()) {
      std::string blocker;
      EXPECT_TRUE(inSight(t->object(), &blocker)) << t->object().path() << " hidden from the roof by " << blocker;
    }
  }

  const auto civilians = inSetup<DoNotKillCafcs>(c.mission);
  EXPECT_GE(civilians.size(), 3u);
  for (DoNotKillCafcs* p : civilians) {
    bool pedestrian = false;
    for (size_t i = 0; i < p->object().childCount(); ++i) pedestrian |= p->object().child(i)->tag() == "pedestrian";
    EXPECT_TRUE(pedestrian) << p->object().path();
    EXPECT_NE(p->ralaventRagdoll, nullptr);
  }

  // Every mover follows a loop of at least two points and starts on it.
  for (game::BezierMover* m : inSetup<game::BezierMover>(c.mission)) {
    if (!m->waypointscontainer) continue;  // stands still for good
    const auto* points = m->waypointscontainer->getComponent<game::AIWayPoints>();
    ASSERT_NE(points, nullptr) << m->object().path();
    ASSERT_GE(points->waypoints.size(), 2u) << m->object().path();
    for (SceneObject* w : points->waypoints) ASSERT_NE(w, nullptr) << m->object().path();
    EXPECT_LT(glm::length(m->object().transform().position() - m->Plot(m->pathTime())), 0.6f) << m->object().path();
  }
}

// What the rifle stands on is drawn only, so nobody may walk or stand inside
// it: no way-point loop of the set-up (sampled every half metre) and no
// person's spot passes through a part of the perch lower than a head.
TEST_P(EveryMission, ThePerchStandsClearOfEveryWayAndPerson) {
  const MissionCase& c = GetParam();
  play(c.mission);
  frames(1);
  SceneObject* perch = setup(c.mission).findChild("Perch");
  ASSERT_NE(perch, nullptr);
  const auto spots = contenttest::LevelLayout::peopleAndWays(scene(), setup(c.mission).path());
  ASSERT_FALSE(spots.empty());
  for (const std::string& crossing : contenttest::LevelLayout::shapesCrossed(scene(), perch->path(), spots))
    ADD_FAILURE() << crossing;
}

// People walk on the ground and the set-up's roofs, round its solid pieces:
// no walk of the set-up, as its movers walk it (the closing leg back to the
// first way-point too), takes a body within reach of a collider's wall.
TEST_P(EveryMission, EveryWalkStaysClearOfSolidPieces) {
  const MissionCase& c = GetParam();
  play(c.mission);
  frames(1);
  const auto walks = contenttest::LevelLayout::walks(scene(), setup(c.mission).path());
  ASSERT_FALSE(walks.empty());
  for (const std::string& where : {setup(c.mission).path(), std::string("/Ground")})
    for (const std::string& entry : contenttest::LevelLayout::collidersBrushed(scene(), where, walks))
      ADD_FAILURE() << entry;
}

// A civilian who flees leaves the scene within kLeaveDistance of its goal, so
// its loop must pass that close to the goal.
TEST_P(EveryMission, EveryFlightPathReachesItsGoal) {
  const MissionCase& c = GetParam();
  play(c.mission);
  frames(1);
  for (DoNotKillCafcs* p : inSetup<DoNotKillCafcs>(c.mission)) {
    auto* mover = p->object().getComponent<game::BezierMover>();
    if (!p->destination || !mover || !mover->waypointscontainer) continue;
    const auto* points = mover->waypointscontainer->getComponent<game::AIWayPoints>();
    ASSERT_NE(points, nullptr);
    const Vec3 goal = p->destination->transform().position();
    float nearest = 1e9f;
    const float loop = static_cast<float>(points->waypoints.size());
    for (float t = 0.0f; t <= loop; t += 0.01f) nearest = std::min(nearest, glm::length(mover->Plot(t) - goal));
    EXPECT_LT(nearest, DoNotKillCafcs::kLeaveDistance - 0.5f) << p->object().path() << " flees past its goal";
  }
}

TEST_P(EveryMission, KillingEveryTargetWinsAndNothingElseDoes) {
  const MissionCase& c = GetParam();
  play(c.mission);
  waitForPassenger(c);
  auto targets = targetsOf(c);
  for (size_t i = 0; i + 1 < targets.size(); ++i) {
    targets[i]->dead = true;
    frames(2);
  }
  EXPECT_FALSE(General::complete) << "one target is still alive";
  targets.back()->dead = true;
  frames(2);
  EXPECT_TRUE(General::complete);
  EXPECT_FALSE(General::fail);
  // Single-target missions start at 0 and count on below it.
  EXPECT_EQ(game::Raycasting::numberOfTargets, c.numberOfTargets - c.targets);
}

TEST_P(EveryMission, ShootingAnyCivilianLoses) {
  const MissionCase& c = GetParam();
  play(c.mission);
  const auto civilians = inSetup<DoNotKillCafcs>(c.mission);
  ASSERT_FALSE(civilians.empty());
  DoNotKillCafcs* victim = civilians[static_cast<size_t>(c.mission) % civilians.size()];
  victim->dead = true;
  frames(2);
  EXPECT_TRUE(General::fail);
}

INSTANTIATE_TEST_SUITE_P(Chapter, EveryMission, testing::ValuesIn(kMissions),
                         [](const testing::TestParamInfo<MissionCase>& tc) { return caseName(tc.param); });

// Each mission waited out, and again with the alarm raised at once.
class EveryMissionWaiting : public MissionContent, public testing::WithParamInterface<std::tuple<MissionCase, bool>> {};

TEST_P(EveryMissionWaiting, LosesWhereTheRulesSaySo) {
  const MissionCase& c = std::get<0>(GetParam());
  const bool alarm = std::get<1>(GetParam());
  const bool lost = alarm ? c.lostAfterAlarm : c.lostWithoutShots;
  play(c.mission);
  if (alarm) Player_Controller::chaosNow = true;
  // Lost: a rule failed the mission, or the return fire took all health.
  // The slowest loss takes under two minutes; a mission that cannot be lost
  // this way is watched for most of a minute.
  const double at = secondsUntil([&] { return General::fail || general().alarm.health <= 0.0f; }, lost ? 110 : 40);
  if (lost) {
    EXPECT_GT(at, 0.0) << "never lost";
    if (!alarm && !c.alarmAtStart) {
      EXPECT_GE(at, kShortestGrace) << "lost too soon";
    }
  } else {
    EXPECT_LT(at, 0.0) << "lost at " << at << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Chapter, EveryMissionWaiting, testing::Combine(testing::ValuesIn(kMissions), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<MissionCase, bool>>& tc) {
                           return caseName(std::get<0>(tc.param)) + (std::get<1>(tc.param) ? "WithTheAlarm" : "Waiting");
                         });

}  // namespace
