// The scripted twists: the bomb missions' escape and blast, the crate blast
// of other missions, civilians who must not be shot, the boss car.
#include <gtest/gtest.h>

#include "characters/BezierMover.h"
#include "characters/BossCarScript.h"
#include "characters/CharacterFixture.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "characters/Mission4.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/nav/NavAgent.h"

namespace chartest {
namespace {

using game::BezierMover;
using game::CharacterGenericHandler;
using game::DoNotKillCafcs;
using game::General;
using game::Mission4;
using game::Player_Controller;
using nlohmann::json;
using platform::Vec3;

// Scene pieces shared by the scripted missions. The tests count time in frames of 1/40 s, so 80
// frames are 2 s and 200 frames are 5 s.
struct MissionScripts : CharacterTest {
  float x(const std::string& path = "/Man") { return obj(path).transform().position().x; }
  // A Mission4 watching /Man, with a crate and the blast effect, at (5, 0, 5).
  static json script() {
    // The script and the crate stand on the same spot, so the blast position checked later fits
    // either of them.
    return {{"name", "Script"},
            {"position", {5, 0, 5}},
            {"components", {{{"type", "Mission4"}, {"character", "/Man"}, {"crate", "/Crate"}, {"explosion", "TestBlast"}}}}};
  }
  static json crate() { return {{"name", "Crate"}, {"position", {5, 0, 5}}}; }
  // The tag is what makes this object the escape point. The tests that leave it out have no place
  // to flee to.
  static json escapePoint() { return {{"name", "Escape"}, {"tag", "wtf"}, {"position", {10, 0, 0}}}; }
};

// The target walks to its work spot (x = 3), works there, runs off 5 s after
// stopping and loses the mission when it comes within 1 of the "wtf" object.
TEST_F(MissionScripts, BombMissionTargetWorksThenEscapesToTheWtfObject) {
  for (int mission : {4, 11}) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    General::fail = false;
    Person p;
    p.destinationX = 3.0f;
    load(mission, sceneWith({p}, json::array({script(), crate(), escapePoint()})));
    auto& man = get<CharacterGenericHandler>("/Man");
    auto& mover = get<BezierMover>("/Man");
    // Each variable keeps the first frame in which its event was seen, with -1 meaning not yet.
    // The checks after the loop compare differences between them, so the length of the walk does
    // not matter.
    int stopped = -1, changed = -1, ran = -1, failed = -1;
    float failedAt = 0;
    // Ends at the failure, or after 800 frames (20 s) if it never comes; failedAt then stays 0 and
    // the check for 9 fails.
    for (int i = 0; i < 800 && failed < 0; ++i) {
      frame();
      if (stopped < 0 && !mover.enabled()) {
        stopped = i;
        // The target stops 1 short of its destination: 3 - 1 = 2.
        EXPECT_NEAR(x(), 2.0f, 0.05f);
        EXPECT_EQ(man.releventState, "work");
        EXPECT_EQ(mover.speed, 0.0f);
        // The escape point is already stored as the second destination at the stop, but it becomes
        // the current destination only about 80 frames later.
        EXPECT_EQ(man.destination2, find("/Escape"));
      }
      if (changed < 0 && man.destination == find("/Escape")) changed = i;
      if (ran < 0 && Mission4::chutiyap) ran = i;
      if (failed < 0 && General::fail) {
        failed = i;
        failedAt = x();
      }
    }
    ASSERT_GE(stopped, 0);
    EXPECT_NEAR(changed - stopped, 80, 1) << "the destination moves to the escape point 2 s after arrival";
    EXPECT_NEAR(ran - stopped, 200, 1) << "the escape starts 5 s after the stop";
    // The escape object is at x = 10 and the mission is lost within 1 of it, hence 9.
    EXPECT_NEAR(failedAt, 9.0f, 0.1f);
    EXPECT_EQ(man.releventState, "running");
    EXPECT_FLOAT_EQ(mover.speed, 2.0f);
    EXPECT_FALSE(Mission4::explode) << "no blast in the bomb missions";
    EXPECT_NE(find("/Crate"), nullptr);
  }
}

TEST_F(MissionScripts, ShootingTheBomberBeforeItReachesTheEscapeKeepsTheMissionAlive) {
  Person p;
  p.destinationX = 3.0f;
  load(4, sceneWith({p}, json::array({script(), crate(), escapePoint()})));
  // Has to end after the escape has begun but before the target gets within 1 of the escape point.
  // The assertion below guards the first limit, the final check on fail the second.
  frames(400);  // working, then running
  ASSERT_TRUE(Mission4::chutiyap);
  get<CharacterGenericHandler>("/Man").dead = true;
  frames(400);
  EXPECT_FALSE(General::fail);
  EXPECT_FALSE(obj("/Man").activeSelf());
}

TEST_F(MissionScripts, ABlastFlagInABombMissionFailsItOneSecondLater) {
  Person p;
  p.destinationX = 15.0f;
  // There is no Mission4 object here, so the flag raised by hand is the only blast. The
  // destination lies far off, so the target does not arrive during the 46 frames of the test.
  load(11, sceneWith({p}, json::array({escapePoint()})));
  frames(5);
  Mission4::explode = true;
  // One second is 40 frames. The checks at 39 and 41 frames bracket it and leave a frame of slack.
  frames(39);
  EXPECT_FALSE(General::fail);
  frames(2);
  EXPECT_TRUE(General::fail);
}

// Elsewhere the script blows up its crate 5 s after the target stopped,
// unless the target is dead by then.
TEST_F(MissionScripts, CrateBlastKillsTheStoppedTargetUnlessItIsShotFirst) {
  // The shots cover no shot at all, one halfway through the wait and one at the last moment before
  // the blast is due.
  struct Case {
    int shotAtFrame;  // -1: never shot
    bool blast;
  } const cases[] = {{-1, true}, {120, false}, {199, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("shot at frame " + std::to_string(c.shotAtFrame));
    General::fail = false;
    Mission4::explode = false;
    Person p;
    p.state = "idle";
    p.moverEnabled = false;  // off from the start counts as stopped
    load(24, sceneWith({p}, json::array({script(), crate()})));
    // Runs 199 frames, one short of the 200 that make 5 s, so a blast in here is too early. Frame
    // 199 is never reached inside the loop, which is why that shot is fired just after it.
    for (int i = 0; i < 199; ++i) {
      if (i == c.shotAtFrame) get<CharacterGenericHandler>("/Man").dead = true;
      frame();
      ASSERT_FALSE(Mission4::explode) << "frame " << i;
    }
    if (c.shotAtFrame == 199) get<CharacterGenericHandler>("/Man").dead = true;
    frames(3);
    EXPECT_EQ(Mission4::explode, c.blast);
    // The blast loses the mission even though it kills the target; a shot that comes first
    // prevents both the blast and the loss.
    EXPECT_EQ(General::fail, c.blast);
    EXPECT_EQ(find("/Crate") == nullptr, c.blast);
    EXPECT_EQ(countNamed("Blast"), c.blast ? 1 : 0);
    if (c.blast) {
      EXPECT_EQ(firstNamed("Blast")->transform().position(), Vec3(5, 0, 5));
    }
    EXPECT_TRUE(get<CharacterGenericHandler>("/Man").dead);
    EXPECT_FALSE(obj("/Man").activeSelf()) << "dead either way, through the death sequence";
    EXPECT_EQ(countNamed("Ragdoll"), 1);
    // Ten more seconds, twice the script's delay, would give a repeating timer time to set off a
    // second blast.
    frames(400);
    EXPECT_EQ(countNamed("Blast"), c.blast ? 1 : 0) << "one blast at most";
  }
}

TEST_F(MissionScripts, TheScriptWaitsForTheTargetToStop) {
  Person p;
  p.state = "walking";
  load(9, sceneWith({p}, json::array({script(), crate()})));
  // Twice the 5 s delay, so a timer that began at the scene start instead of at the stop would
  // already have fired.
  frames(400);
  EXPECT_FALSE(Mission4::explode) << "a walking target never sets the blast off";
  get<CharacterGenericHandler>("/Man").releventState = "work";  // unarmed work stops the mover
  // The 5 s count from the stop caused by the state change: nothing after 199 frames, the blast by
  // 202.
  frames(199);
  EXPECT_FALSE(Mission4::explode);
  frames(3);
  EXPECT_TRUE(Mission4::explode);
}

TEST_F(MissionScripts, EscapeFlagIsClearedWhenTheScriptStarts) {
  // The flag is a static and can still be up from an earlier escape. Without the reset a new
  // mission would begin with its target already fleeing.
  Mission4::chutiyap = true;
  Person p;
  load(4, sceneWith({p}, json::array({script(), crate()})));
  frame();
  EXPECT_FALSE(Mission4::chutiyap);
}

// --- civilians ---

struct Civilians : MissionScripts {
  // The speed of 0.5 differs from walking (1) and running (2), so the tests can tell a speed set
  // by the state from one left alone, as for idle and hostage.
  static Person civilian(const char* state, bool moverOn = false) {
    Person p;
    p.type = "DoNotKillCafcs";
    p.state = state;
    p.moverEnabled = moverOn;
    p.speed = 0.5f;
    return p;
  }
  // Looks the component up on each call. Do not call it after a shot civilian's frame, since the
  // object is destroyed by then.
  DoNotKillCafcs& civ() { return get<DoNotKillCafcs>("/Man"); }
};

TEST_F(Civilians, StatesAnimateAndTheAlarmSendsEveryoneRunning) {
  struct Case {
    const char* state;
    bool alarm;
    const char* stateAfter;
    const char* clip;
    bool moving;
    float speed;
  } const cases[] = {
      {"walking", false, "walking", "walk", true, 1.0f},  {"running", false, "running", "run", true, 2.0f},
      {"idle", false, "idle", "idle", false, 0.5f},       {"hostage", false, "hostage", "kneel", false, 0.5f},
      {"hostage", true, "running", "run", true, 2.0f},    {"idle", true, "running", "run", true, 2.0f},
      {"walking", true, "running", "run", true, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.alarm ? " with alarm" : ""));
    Player_Controller::chaosNow = false;
    // The mover starts switched off, so finding it enabled later proves that the state or the
    // alarm turned it on.
    load(13, {civilian(c.state)});
    frames(3);
    if (c.alarm) {
      Player_Controller::chaosNow = true;
      frame();
      EXPECT_EQ(civ().currentState, c.stateAfter);
      EXPECT_TRUE(get<BezierMover>("/Man").enabled()) << "the mover starts in the alarm's frame";
    }
    frames(3);
    EXPECT_EQ(civ().currentState, c.stateAfter);
    EXPECT_EQ(get<platform::AnimationPlayer>("/Man").current(), c.clip);
    EXPECT_EQ(get<BezierMover>("/Man").enabled(), c.moving);
    EXPECT_FLOAT_EQ(get<BezierMover>("/Man").speed, c.speed);
  }
}

TEST_F(Civilians, ShootingOneFailsTheMissionWhateverElseHappened) {
  struct Case {
    const char* state;
    bool alarm;
    bool won;
  } const cases[] = {{"walking", false, false}, {"hostage", false, false}, {"idle", true, false}, {"running", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    General::fail = false;
    Player_Controller::chaosNow = c.alarm;
    // The last case is already won when the shot falls; the failure must be raised all the same.
    General::complete = c.won;
    load(13, {civilian(c.state, true)});
    frames(10);
    EXPECT_FALSE(General::fail);
    civ().dead = true;  // the aiming ray's "pedestrian" hit
    // Read before the frame runs, because the object is gone afterwards and the ragdoll has to be
    // compared with this spot.
    const Vec3 at = obj("/Man").transform().position();
    frame();
    EXPECT_TRUE(General::fail);
    EXPECT_EQ(find("/Man"), nullptr) << "the civilian's object is destroyed at the end of the frame";
    ASSERT_EQ(countNamed("Ragdoll"), 1);
    EXPECT_LT(glm::length(firstNamed("Ragdoll")->transform().position() - at), 0.1f);
    frames(5);
    EXPECT_EQ(countNamed("Ragdoll"), 1);
  }
}

TEST_F(Civilians, LeaveWithinThreeOfTheirDestinationAndCanNoLongerBeShot) {
  Person p = civilian("walking", true);
  p.destinationX = 6.0f;
  load(13, {p});
  int left = -1;
  for (int i = 0; i < 200 && left < 0; ++i) {
    frame();
    if (!obj("/Man").activeSelf()) left = i;
  }
  ASSERT_GE(left, 0);
  EXPECT_NEAR(x(), 3.0f, 0.05f);
  // The civilian left by being deactivated, not destroyed, so the flag can still be set. It must
  // cause neither a failure nor a ragdoll.
  civ().dead = true;
  frames(10);
  EXPECT_FALSE(General::fail);
  EXPECT_EQ(countNamed("Ragdoll"), 0);
}

// --- the boss car ---

TEST_F(MissionScripts, BossCarDrivesToItsStopAndLetsThePassengerOutTwoSecondsLater) {
  // The ground spans x from -40 to 40 with its top at y = 0, so the whole drive lies on it. From
  // -25 to within 3 of 20 is 42 units, about 4.2 s or 168 frames at speed 10.
  const json scene = {{"objects", json::array({
      {{"name", "Ground"}, {"position", {0, -0.5, 0}},
       {"components", {{{"type", "NavWalkable"}, {"size", {80, 1, 20}}}, {{"type", "NavSurface"}}}}},
      {{"name", "Car"}, {"position", {-25, 0, 0}},
       {"components", {{{"type", "NavAgent"}}, {{"type", "BossCarScript"}, {"stop1", "/Stop"}, {"target", "/Boss"}}}}},
      {{"name", "Stop"}, {"position", {20, 0, 0}}},
      {{"name", "Boss"}, {"active", false}, {"position", {20, 0, 2}}},
  })}};
  load(30, scene);
  auto& car = get<game::BossCarScript>("/Car");
  auto& agent = get<platform::NavAgent>("/Car");
  frame();
  EXPECT_FLOAT_EQ(agent.speed, 10.0f);
  int within = -1;
  for (int i = 0; i < 400 && within < 0; ++i) {
    frame();
    if (car.currentDistance() <= 3.0f) within = i;
    else EXPECT_FALSE(obj("/Boss").activeSelf());
  }
  ASSERT_GE(within, 0) << "the car reaches its stop";
  EXPECT_LT(within, 6 * 40) << "at about 10 units a second";
  EXPECT_EQ(agent.speed, 0.0f) << "it stops at once";
  // Two seconds are 80 frames: the passenger is still hidden after 78 and out after 81.
  frames(78);
  EXPECT_FALSE(obj("/Boss").activeSelf());
  frames(3);
  EXPECT_TRUE(obj("/Boss").activeSelf());
  frames(200);
  EXPECT_TRUE(obj("/Boss").activeSelf());
  EXPECT_EQ(agent.speed, 0.0f);
}

}  // namespace
}  // namespace chartest
