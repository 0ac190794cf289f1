// People whose death matters: arrival rules per mission, alarm reactions,
// animation by state, the soldiers' muzzle flash and the death sequence.
#include <gtest/gtest.h>

#include "characters/BezierMover.h"
#include "characters/CharacterFixture.h"
#include "characters/CharacterGenericHandler.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioSource.h"

namespace chartest {
namespace {

using game::BezierMover;
using game::CharacterGenericHandler;
using game::General;
using game::Player_Controller;
using game::Raycasting;
using platform::Vec3;

// Adds shortcuts to the components under test on top of the fixture's lookups. The path defaults
// to "/Man", the default name of a Person, so a scene with one person needs no path. The lookup
// runs again at each call, so a reference fetched before a load has to be fetched again after it.
struct Characters : CharacterTest {
  CharacterGenericHandler& handler(const std::string& path = "/Man") { return get<CharacterGenericHandler>(path); }
  BezierMover& mover(const std::string& path = "/Man") { return get<BezierMover>(path); }
  platform::AnimationPlayer& anim(const std::string& path = "/Man") { return get<platform::AnimationPlayer>(path); }
  float x(const std::string& path = "/Man") { return obj(path).transform().position().x; }

  // One idle character with its destination at x = 4 walks for 200 frames;
  // returns where it was when the mission failed (-1: it never did).
  float walkToTheGoal(int mission, int characterClass, const std::string& soldierType) {
    // General::fail is static and the tables below call this helper once per row, so it is cleared
    // first; a true left by one row must not be taken for a failure of the next.
    General::fail = false;
    Person p;
    p.characterClass = characterClass;
    p.state = "idle";
    p.soldierType = soldierType;
    p.destinationX = 4.0f;
    load(mission, {p});
    // -1 can stand for "did not fail" because the walk starts at x = 0 and heads towards positive
    // x.
    float failedAt = -1.0f;
    // 200 frames of 1/40 s are 5 s, which at the default speed of 1 ends at x = 5, one unit past
    // the goal. That gap tells a walker that ignores the goal from one that halts at or before it.
    for (int i = 0; i < 200; ++i) {
      frame();
      // The flag can still be set in later frames, so the test on failedAt keeps the position of
      // the first failing frame instead of the last.
      if (General::fail && failedAt < 0.0f) failedAt = x();
    }
    return failedAt;
  }
};

// A character slides along its line with its mover switched on by the scene
// and a state that leaves the mover alone, so only the mission rule decides
// whether it stops. Destination at x = 4; the walk is 5 s at speed 1.
TEST_F(Characters, ArrivalRulesOfEachMission) {
  enum Move { kStops, kKeepsGoing };
  // One row per mission and kind of character. Failing and stopping are separate columns because
  // they are independent: mission 3 stops the walker without failing, mission 24 fails while the
  // walker goes on.
  struct Case {
    int mission;
    int characterClass;
    const char* soldierType;
    float threshold;  // 0: no rule
    bool fails;
    Move move;
    const char* stateAfter;
  };
  // The soldier type matters in mission 23, where a "runner" has a rule and a "stopper" has none,
  // and the class matters in mission 19, where classes 1, 2 and 3 give three different outcomes.
  const Case cases[] = {
      {1, 1, "", 1, true, kStops, "idle"},          {2, 1, "", 1, true, kStops, "idle"},
      {5, 2, "", 1, true, kStops, "idle"},          {7, 1, "", 1, true, kStops, "idle"},
      {9, 1, "", 1, true, kStops, "idle"},          {20, 1, "", 1, true, kStops, "idle"},
      {3, 2, "", 1, false, kStops, "shoot"},        {8, 2, "", 1, false, kStops, "shoot"},
      {10, 1, "", 1, false, kStops, "shoot"},       {13, 2, "", 1, false, kStops, "shoot"},
      {18, 2, "", 1, false, kStops, "shoot"},       {22, 2, "", 1, false, kStops, "shoot"},
      {6, 2, "", 3, true, kStops, "idle"},          {14, 2, "", 2, true, kStops, "idle"},
      {15, 1, "", 2, true, kStops, "idle"},         {16, 1, "", 2, true, kStops, "idle"},
      {19, 2, "", 1, false, kStops, "shoot"},       {19, 1, "", 1, true, kStops, "idle"},
      {19, 3, "", 0, false, kKeepsGoing, "idle"},   {23, 2, "runner", 1, false, kStops, "shoot"},
      {23, 2, "stopper", 0, false, kKeepsGoing, "idle"},
      {24, 1, "", 2, true, kKeepsGoing, "idle"},    {26, 2, "", 2, true, kKeepsGoing, "idle"},
      {27, 1, "", 2, true, kKeepsGoing, "idle"},    {29, 1, "", 2, true, kKeepsGoing, "idle"},
      {28, 2, "", 3, true, kKeepsGoing, "idle"},    {12, 1, "", 0, false, kKeepsGoing, "idle"},
      {17, 2, "", 0, false, kKeepsGoing, "idle"},   {0, 1, "", 0, false, kKeepsGoing, "idle"},
      {31, 1, "", 0, false, kKeepsGoing, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " class " + std::to_string(c.characterClass) + " " +
                 c.soldierType);
    const float failedAt = walkToTheGoal(c.mission, c.characterClass, c.soldierType);
    // The threshold is the distance left to the goal when the rule fires: mission 6 with 3 fires
    // at x = 1, mission 1 with 1 at x = 3. Rows with threshold 0 neither fail nor stop, so this
    // value goes unused for them.
    const float arrival = 4.0f - c.threshold;
    EXPECT_EQ(General::fail, c.fails);
    if (c.fails) {
      // At speed 1 a frame covers 0.025, so the tolerance of 0.05 allows two frames of walking
      // around the exact distance.
      EXPECT_NEAR(failedAt, arrival, 0.05f) << "fails on arrival, not before";
    }
    if (c.move == kStops) {
      EXPECT_NEAR(x(), arrival, 0.05f);
      EXPECT_FALSE(mover().enabled());
    } else {
      // Having gone on for the full 200 frames, the walker is at x = 5 even in rows that failed on
      // the way; mission 28 fails at x = 1 and still ends here.
      EXPECT_NEAR(x(), 5.0f, 0.05f);
      EXPECT_TRUE(mover().enabled());
    }
    EXPECT_EQ(handler().releventState, c.stateAfter);
  }
}

// Starts the character 1.5 from its goal, inside the distance of 2 used by these missions, so that
// the rule fires in the very first frame.
TEST_F(Characters, ArrivalRuleClipsOfMissionsFourteenToSixteen) {
  struct Case {
    int mission;
    int characterClass;
    const char* clip;
  } const cases[] = {{14, 2, "rifleidle"}, {15, 1, "idle"}, {16, 2, "idle"}};
  for (const Case& c : cases) {
    Person p;
    p.characterClass = c.characterClass;
    p.state = "work";  // a clip the rule's fade replaces
    p.destinationX = 2.0f;
    p.x = 0.5f;  // already within 2
    load(c.mission, {p});
    frame();
    // front() is the first clip in the history, so the check passes only if the rule's clip is
    // started before any clip of the "work" state. The lower-case "idle" is a different clip from
    // the "Idle" that the idle state plays for class 1.
    EXPECT_EQ(anim().history().front(), c.clip) << "mission " << c.mission;
    EXPECT_TRUE(General::fail);
  }
}

// The missions that raise the alarm themselves: the character's first frame
// sets everyone fleeing or firing, and the arrival rule then meets a
// character in its alarm state. A runner set going again by "running" walks
// on past the goal; class 3 shows the bare rule, with no state animation.
TEST_F(Characters, ArrivalRulesOfTheAlarmMissions) {
  // Mission 21 has a single row because it has no arrival rule: the alarm goes up and the walker
  // passes the goal. In mission 30 the two armed and unarmed kinds part ways: class 1 fails and
  // runs on, while the class 2 runner stands at the goal with its mover off although its state
  // stays "running".
  struct Case {
    int mission;
    int characterClass;
    const char* soldierType;
    bool fails;
    bool standsAtGoal;
    const char* stateAfter;
  } const cases[] = {
      {25, 1, "", true, false, "running"},        {25, 2, "runner", true, false, "running"},
      {25, 3, "", true, true, "idle"},            {30, 1, "", true, false, "running"},
      {30, 2, "runner", false, true, "running"},  {30, 3, "", false, true, "shoot"},
      {21, 3, "", false, false, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " class " + std::to_string(c.characterClass) + " " +
                 c.soldierType);
    // The alarm flag is static, so it is lowered before each row; otherwise the check after the
    // walk could pass on the alarm of the row before.
    Player_Controller::chaosNow = false;
    const float failedAt = walkToTheGoal(c.mission, c.characterClass, c.soldierType);
    EXPECT_TRUE(Player_Controller::chaosNow);
    EXPECT_EQ(General::fail, c.fails);
    if (c.fails) {
      // The tolerance is wider than for the idle walkers because a runner takes longer steps:
      // speed 2, the running speed expected for mission 12 below, covers 0.05 in a frame.
      EXPECT_NEAR(failedAt, 3.0f, 0.06f) << "fails within 1 of the goal, not before";
    }
    if (c.standsAtGoal) {
      EXPECT_NEAR(x(), 3.0f, 0.06f);
      EXPECT_FALSE(mover().enabled());
    } else {
      // An idle walker at speed 1 ends near x = 5 and a runner gets further, so one lower bound
      // serves both.
      EXPECT_GT(x(), 4.5f);
      EXPECT_TRUE(mover().enabled());
    }
    EXPECT_EQ(handler().releventState, c.stateAfter);
  }
}

// Without a destination the reported distance stays 0, which is below mission 1's threshold of 1.
// The rule therefore has to ask whether a destination exists; comparing the distance alone would
// fail the mission at once.
TEST_F(Characters, AStopperWithoutADestinationNeverTriggersARule) {
  Person p;
  p.state = "idle";
  p.x = 3.9f;
  load(1, {p});  // nothing to arrive at, even standing next to the goal of others
  frames(100);
  EXPECT_FALSE(General::fail);
  EXPECT_EQ(handler().currentDistance(), 0.0f);
}

// Missions 21, 25 and 30 need a character with a destination to raise the alarm, and mission 12 is
// the control that stays calm either way.
TEST_F(Characters, AlarmMissionsRaiseTheAlarmFromTheFirstFrameOfACharacterWithADestination) {
  for (int mission : {21, 25, 30, 12}) {
    for (bool withDestination : {true, false}) {
      Player_Controller::chaosNow = false;
      Person p;
      p.state = "idle";
      // 15 units away is out of reach in one frame, so no arrival can play a part in the result.
      if (withDestination) p.destinationX = 15.0f;
      load(mission, {p});
      frame();
      EXPECT_EQ(Player_Controller::chaosNow, withDestination && mission != 12)
          << "mission " << mission << (withDestination ? " with" : " without") << " destination";
    }
  }
}

// For class 2 the destination decides: a runner runs if it has one and shoots if not, and a
// soldier with no type keeps walking or shoots. Class 1 runs in both cases, even as a "stopper",
// and class 3 does not react.
TEST_F(Characters, AlarmReactionsByClassSoldierTypeAndDestination) {
  struct Case {
    int characterClass;
    const char* soldierType;
    bool destination;
    const char* stateBefore;
    const char* stateAfter;
    const char* clip;
    bool moving;
  } const cases[] = {
      {1, "", true, "idle", "running", "run", true},
      {1, "stopper", false, "talking", "running", "run", true},
      {2, "runner", true, "idle", "running", "riflerun", true},
      {2, "runner", false, "idle", "shoot", "shoot", false},
      {2, "stopper", true, "walking", "shoot", "shoot", false},
      {2, "", true, "walking", "walking", "riflewalk", true},
      {2, "", false, "walking", "shoot", "shoot", false},
      {3, "runner", true, "walking", "walking", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.characterClass) + " " + c.soldierType + (c.destination ? " dest " : " ") +
                 c.stateBefore);
    Person p;
    p.characterClass = c.characterClass;
    p.soldierType = c.soldierType;
    p.state = c.stateBefore;
    if (c.destination) p.destinationX = 18.0f;
    load(12, {p});
    // Two frames let the character settle into its first state before the alarm goes up, so the
    // change seen afterwards is a reaction and not part of the start.
    frames(2);
    Player_Controller::chaosNow = true;
    frame();
    EXPECT_EQ(handler().releventState, c.stateAfter);
    frame();  // the new state is animated from the next frame on
    EXPECT_EQ(anim().current(), c.clip);
    // Sampled after the frame that animates the new state, since that frame is also where the
    // mover is switched on or off; a position taken earlier could include a last step of the old
    // state.
    const float before = x();
    frame();
    EXPECT_EQ(x() != before, c.moving);
  }
}

// The mover starts switched off at speed 0.5, a speed that no state sets, so a running mover or a
// speed of 1, 2 or 3 must come from the state. An unknown state such as "dancing", or class 0,
// leaves the speed alone and plays no clip. Mission 15 makes class 1 run at 3 while class 2 keeps
// 2.
TEST_F(Characters, StateTableDrivesClipsAndMover) {
  struct Case {
    int mission;
    int characterClass;
    const char* state;
    const char* clip;
    bool moverOn;
    float speed;
  } const cases[] = {
      {12, 1, "idle", "Idle", false, 0.5f},       {12, 2, "idle", "rifleidle", false, 0.5f},
      {12, 1, "talking", "talking", false, 0.5f}, {12, 2, "talking", "talking", false, 0.5f},
      {12, 1, "walking", "walk", true, 1.0f},     {12, 2, "walking", "riflewalk", true, 1.0f},
      {12, 1, "running", "run", true, 2.0f},      {12, 2, "running", "riflerun", true, 2.0f},
      {15, 1, "running", "run", true, 3.0f},      {15, 2, "running", "riflerun", true, 2.0f},
      {12, 1, "work", "work", false, 0.5f},       {12, 2, "work", "work", false, 0.5f},
      {12, 2, "shoot", "shoot", false, 0.5f},     {12, 1, "dancing", "", false, 0.5f},
      {12, 0, "walking", "", false, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " class " + std::to_string(c.characterClass) + " " + c.state);
    Person p;
    p.characterClass = c.characterClass;
    p.state = c.state;
    p.moverEnabled = false;
    p.speed = 0.5f;
    load(c.mission, {p});
    frames(3);
    EXPECT_EQ(anim().current(), c.clip);
    EXPECT_EQ(mover().enabled(), c.moverOn);
    EXPECT_FLOAT_EQ(mover().speed, c.speed);
  }
}

TEST_F(Characters, ClipsCrossFadeInAQuarterSecondAndKeepPlaying) {
  Person p;
  p.state = "walking";
  load(12, {p});
  frame();
  // The state is changed by hand between frames, so the next frame is the one that starts the fade
  // and the count below begins after it.
  handler().releventState = "running";
  frame();
  EXPECT_EQ(anim().previous(), "walk");
  // Nine frames are 0.225 s, still short of the 0.25 s fade; the two after them bring it to 0.275
  // s, past the end.
  frames(9);  // 0.25 s of fade in 1/40 s frames, less the first
  EXPECT_LT(anim().weight(), 1.0f);
  frames(2);
  EXPECT_FLOAT_EQ(anim().weight(), 1.0f);
  EXPECT_EQ(anim().history(), (std::vector<std::string>{"walk", "run"})) << "asked again every frame, started once";
}

// Class 2 turns to its "/Aim" point and has its mover off, while class 1 turns to the main camera
// and keeps sliding along the path.
TEST_F(Characters, ShootingFacesTheAimPointOrTheMainCameraEveryFrame) {
  Person soldier;
  soldier.name = "Soldier";
  soldier.characterClass = 2;
  soldier.state = "shoot";
  soldier.x = 5.0f;
  Person civilianLooking;  // unarmed and still sliding along its path
  civilianLooking.name = "Man";
  civilianLooking.state = "shoot";
  load(12, {soldier, civilianLooking});
  for (int i = 0; i < 20; ++i) {
    const float before = x("/Man");
    frame();
    const Vec3 camera = obj("/Camera").transform().position();
    const Vec3 man = obj("/Man").transform().position();
    // The mover also turns its object along the path, so the aim has to win in every frame, from a
    // position that keeps changing. The camera is 10 up and 30 away: turning about the vertical
    // axis alone would give about 30 / 31.6 = 0.95, so the bound demands the upward tilt too.
    EXPECT_GT(glm::dot(obj("/Man").transform().forward(), glm::normalize(camera - man)), 0.999f) << "frame " << i;
    EXPECT_GT(x("/Man"), before) << "its mover still runs";
  }
  const Vec3 aim = obj("/Aim").transform().position();
  const Vec3 soldierAt = obj("/Soldier").transform().position();
  EXPECT_GT(glm::dot(obj("/Soldier").transform().forward(), glm::normalize(aim - soldierAt)), 0.999f);
  EXPECT_FALSE(mover("/Soldier").enabled());
}

TEST_F(Characters, MuzzleFlashBlinksAtRandomShortIntervalsUntilTheSoldierIsGone) {
  Person p;
  p.characterClass = 2;
  p.state = "shoot";
  load(12, {p});
  platform::SceneObject& flash = obj("/Flash");
  std::vector<int> toggles;
  bool last = flash.activeSelf();
  for (int i = 0; i < 400; ++i) {
    if (i == 200) handler().releventState = "idle";  // keeps blinking whatever the state
    frame();
    // Records the frame numbers at which the flash changes, so the differences between neighbours
    // are the waits in frames.
    if (flash.activeSelf() != last) {
      toggles.push_back(i);
      last = flash.activeSelf();
    }
  }
  // With gaps of at most 5 frames, 400 frames hold about 80 changes, so 60 leaves room for the
  // start.
  ASSERT_GT(toggles.size(), 60u);
  for (size_t k = 1; k < toggles.size(); ++k) {
    // 0.05 s is 2 frames and 0.1 s is 4; the upper bound of 5 allows one more for a wait that ends
    // between frames. A second loop on the same flash would produce shorter gaps.
    const int gap = toggles[k] - toggles[k - 1];
    EXPECT_GE(gap, 2) << "one loop only, each wait 0.05 s or more";
    EXPECT_LE(gap, 5) << "each wait 0.1 s or less";
  }
  EXPECT_GT(toggles.back(), 390);

  handler().dead = true;
  frames(2);
  const bool frozen = flash.activeSelf();
  // 40 frames are 1 s, ten times the longest wait, so a loop still alive would have shown itself.
  // The flash may be left on or off; what counts is that it stays so.
  frames(40);
  EXPECT_EQ(flash.activeSelf(), frozen) << "the loop ends with the soldier";
}

// Death by lost health takes two frames: the first only sets dead, with the man still active and
// the target count unchanged, and the second runs the whole sequence.
TEST_F(Characters, OneHitKillsAndTheDeathSequenceRunsInTheNextFrame) {
  Raycasting::numberOfTargets = 3;
  Person p;
  p.gun = true;
  load(12, {p});
  frames(10);
  handler().health -= 100.0f;  // the bullet camera's hit, between frames
  frame();
  EXPECT_TRUE(handler().dead);
  EXPECT_TRUE(obj("/Man").activeSelf());
  EXPECT_EQ(Raycasting::numberOfTargets, 3);
  frame();
  // The man is switched off, not destroyed, so his handler, mover and animation can still be
  // inspected here and his transform gives the place for the spawned objects.
  platform::SceneObject& man = obj("/Man");
  EXPECT_FALSE(man.activeSelf());
  EXPECT_EQ(Raycasting::numberOfTargets, 2);
  EXPECT_TRUE(handler().deathHandled());
  EXPECT_EQ(handler().releventState, "");
  EXPECT_FALSE(mover().enabled());
  EXPECT_FALSE(anim().isPlaying());
  // The sound plays on the separate "/Sounds" object, which stays active when the man is switched
  // off.
  EXPECT_EQ(get<platform::AudioSource>("/Sounds").oneShotsPlaying(), 1);

  ASSERT_EQ(countNamed("Ragdoll"), 1);
  ASSERT_EQ(countNamed("DroppedGun"), 1);
  const Vec3 at = man.transform().position();
  const platform::Quat facing = man.transform().rotation();
  EXPECT_EQ(firstNamed("Ragdoll")->transform().position(), at);
  EXPECT_EQ(firstNamed("Ragdoll")->transform().rotation(), facing);
  // The gun appears 1 above the man's origin, the ragdoll exactly at it.
  EXPECT_EQ(firstNamed("DroppedGun")->transform().position(), at + Vec3(0, 1, 0));
  EXPECT_EQ(firstNamed("DroppedGun")->transform().rotation(), facing);

  // Killed again: nothing more happens.
  handler().dead = true;
  handler().health -= 100.0f;
  frames(5);
  EXPECT_EQ(Raycasting::numberOfTargets, 2);
  EXPECT_EQ(countNamed("Ragdoll"), 1);
}

// Setting dead directly skips the frame that turns lost health into death, so the sequence runs in
// the very next frame. Two deaths in one frame take the count from 3 to 1, which shows that they
// are counted one by one.
TEST_F(Characters, EachDeathCountsOffOneTarget) {
  Raycasting::numberOfTargets = 3;
  Person a, b, c;
  a.name = "A";
  b.name = "B";
  c.name = "C";
  c.ragdoll = false;  // nothing to spawn, still counted
  load(8, {a, b, c});
  frame();
  handler("/A").dead = true;  // an instant kill of the aiming ray
  handler("/B").dead = true;
  frame();
  EXPECT_EQ(Raycasting::numberOfTargets, 1);
  EXPECT_EQ(countNamed("Ragdoll"), 2);
  EXPECT_EQ(countNamed("DroppedGun"), 0);
  handler("/C").dead = true;
  frame();
  EXPECT_EQ(Raycasting::numberOfTargets, 0);
  EXPECT_EQ(countNamed("Ragdoll"), 2);
}

}  // namespace
}  // namespace chartest
