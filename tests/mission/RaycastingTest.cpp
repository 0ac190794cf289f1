// The aiming ray: targets per mission, what the crosshair reports, how a shot
// is resolved by the tag it meets, a pending missed shot, the alarm after
// every shot, and a five-target mission played to its bullet-camera end.
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "characters/CharacterGenericHandler.h"
#include "mission/Action_Bullet.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "mission/RifleFixture.h"
#include "mission/TutorialScript.h"

namespace rifletest {
namespace {

using game::CharacterGenericHandler;
using game::Player_Controller;
using game::Raycasting;
using platform::Vec3;

using RaycastingTest = RifleTest;

// One frame is 0.025 s. Tolerances below allow about one frame, since an event can only be seen at
// a frame's end.
constexpr float kFrame = platform::Time::kHeadlessFrame;

// Straight ahead of the rig (line of fire at y = 1): a character whose body
// or head the ray meets, a civilian, or a wall.
json targetAhead(const std::string& part) {
  // The body box is centred 1 above the feet and is 1 high, so with the feet at 0 it covers y from
  // 0.5 to 1.5 and the ray at y = 1 meets its middle.
  if (part == "body") return character("Guard", {0, 0, 10});
  // Lowering the feet to -0.75 puts the head centre at -0.75 + 1.75 = 1. The body's top is then at
  // 0.75, so the ray passes above it and meets only the head.
  if (part == "head") return character("Guard", {0, -0.75f, 10});  // head centre at y = 1
  if (part == "pedestrian") return civilian("Walker", {0, 0, 10});
  if (part == "scenery") return wall("Wall", {0, 1, 10}, {4, 4, 0.5f});
  return nullptr;  // the sky
}

// A null target adds nothing to the scene. Any part name that targetAhead does not know therefore
// also gives an empty sky, without an error.
json sceneAhead(const std::string& part) {
  json extra = json::array();
  if (json t = targetAhead(part); !t.is_null()) extra.push_back(t);
  return rifleScene(extra);
}

TEST_F(RaycastingTest, EachMissionStartsWithItsNumberOfTargets) {
  // Missions missing from this table expect 0 targets. The loop below runs from 0 to 31, so it
  // also covers one number on either side of the campaign.
  const std::map<int, int> targets = {{3, 3},  {6, 3},  {7, 2},  {8, 3},  {10, 3}, {12, 2}, {13, 3},
                                      {14, 2}, {15, 2}, {18, 2}, {19, 2}, {21, 2}, {22, 2}, {23, 3},
                                      {25, 2}, {26, 2}, {27, 2}, {28, 3}, {29, 3}, {30, 5}};
  for (int mission = 0; mission <= 31; ++mission) {
    SCOPED_TRACE(mission);
    const int expected = targets.count(mission) ? targets.at(mission) : 0;
    EXPECT_EQ(Raycasting::targetsForMission(mission), expected);
  }
  for (int mission : {30, 5}) {
    SCOPED_TRACE(mission);
    // The statics get values that neither mission may keep: after the load the count must be 5 for
    // mission 30 and 0 for mission 5, and the three flags must be false.
    Raycasting::numberOfTargets = 9;
    Raycasting::shoot = Raycasting::bodyShot = Raycasting::headShot = true;
    load(rifleScene(), mission);
    EXPECT_EQ(Raycasting::numberOfTargets, Raycasting::targetsForMission(mission));
    EXPECT_FALSE(Raycasting::shoot);
    EXPECT_FALSE(Raycasting::bodyShot);
    EXPECT_FALSE(Raycasting::headShot);
    EXPECT_EQ(ray().instantiationPoint, &obj("/Rig/SpawnPoint")) << "found by its tag";
  }
}

TEST_F(RaycastingTest, TheCrosshairReportsATargetOnlyWhenTheBulletCameraWouldFollowIt) {
  // Mission 5 has no target count and mission 1 has none either, so a hit is reported there.
  // Missions 3 and 30 still have 3 and 5 targets to go, so the same body or head reports 0.
  struct Case {
    const char* part;
    int mission;
    int detected;
    int aimed;  // the tutorial's progress afterwards
  } cases[] = {
      {"body", 5, 1, 0},       {"head", 5, 1, 0},      {"body", 3, 0, 0},    {"head", 30, 0, 0},
      {"body", 1, 1, 3},       {"pedestrian", 1, 0, 0}, {"sky", 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " in mission " + std::to_string(c.mission));
    game::TutorialScript::aimed = 0;
    load(sceneAhead(c.part), c.mission);
    // 7 is not a value the ray reports in these cases, so reading 0 or 1 afterwards proves that
    // the ray wrote it.
    Player_Controller::detected = 7;
    frames(2);
    EXPECT_EQ(Player_Controller::detected, c.detected);
    EXPECT_EQ(game::TutorialScript::aimed, c.aimed);
    EXPECT_FALSE(Player_Controller::shootNow);
  }
  load(sceneAhead("scenery"), 5);
  Player_Controller::detected = 1;
  frames(2);
  EXPECT_EQ(Player_Controller::detected, 1) << "scenery leaves the report as it was";
}

TEST_F(RaycastingTest, AShotIsResolvedByTheTagTheRayMeets) {
  struct Case {
    const char* part;
    int mission;
    bool requestOpen;  // the request survives the step (a miss)
    bool alarmAtOnce;
    bool released;     // a bullet-camera shot
    bool killed;       // the character or civilian is marked dead
    bool headShot;
  } cases[] = {
      {"sky", 5, true, true, false, false, false},
      {"scenery", 5, false, false, false, false, false},
      {"body", 3, false, false, false, true, false},
      {"head", 3, false, false, false, true, true},
      {"body", 5, false, false, true, false, false},
      {"head", 5, false, false, true, false, false},
      {"pedestrian", 5, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " in mission " + std::to_string(c.mission));
    load(sceneAhead(c.part), c.mission);
    // Switched off only after the load, so the controller has already started and reset its
    // signals. From here on it can neither raise the alarm nor close the request, and what changes
    // is the ray's doing.
    obj("/Rig").getComponent<Player_Controller>()->setEnabled(false);  // the ray alone
    // Starts from the opposite of the expected value, so a kill has to write the flag itself,
    // whether it ends up true or false.
    Raycasting::headShot = !c.headShot;
    // Sets the request directly, which skips the delay between a tap and its shot, so a single
    // frame is enough to resolve it.
    Player_Controller::shootNow = true;
    frame();
    EXPECT_EQ(Player_Controller::shootNow, c.requestOpen);
    EXPECT_EQ(Player_Controller::chaosNow, c.alarmAtOnce);
    EXPECT_EQ(bullet() != nullptr, c.released);
    if (std::string(c.part) == "body" || std::string(c.part) == "head") {
      EXPECT_EQ(get<CharacterGenericHandler>("/Guard").dead, c.killed);
      if (c.killed) {
        EXPECT_EQ(Raycasting::headShot, c.headShot);
      }
    }
    // The civilian dies in the frame it is shot, and fails the mission.
    if (std::string(c.part) == "pedestrian") {
      EXPECT_TRUE(game::General::fail);
    }
    if (!c.released) continue;
    EXPECT_TRUE(Raycasting::bodyShot) << "head or body alike";
    EXPECT_EQ(Raycasting::targetparent, &obj("/Guard"));
    // The hit point lies on the near side of the collider: 10 - 0.15 = 9.85 for the head's radius,
    // 10 - 0.2 = 9.8 for half the body's depth of 0.4.
    EXPECT_NEAR(Raycasting::target.z, std::string(c.part) == "head" ? 9.85f : 9.8f, 1e-3f) << "the front face";
    EXPECT_NEAR(Raycasting::target.y, 1.0f, 1e-3f);
    // The bullet starts 0.4 below the spawn point but keeps its rotation.
    EXPECT_EQ(bullet()->transform().position(), obj("/Rig/SpawnPoint").transform().position() - Vec3(0, 0.4f, 0));
    EXPECT_EQ(bullet()->transform().rotation(), obj("/Rig/SpawnPoint").transform().rotation());
    EXPECT_FALSE(Raycasting::shoot) << "spawned in the same frame";
  }
}

TEST_F(RaycastingTest, AShotCivilianFailsTheMission) {
  load(sceneAhead("pedestrian"), 5);
  rifle().ShootButtonFunction();
  // Half a second is 20 frames, which leaves time for the 0.2 s between the tap and the shot and
  // for the civilian's removal.
  seconds(0.5);
  EXPECT_TRUE(game::General::fail);
  EXPECT_EQ(scene().find("/Walker"), nullptr) << "the civilian is gone";
}

TEST_F(RaycastingTest, APendingMissedShotHitsATargetThatComesUnderTheCrosshairInTime) {
  struct Case {
    double swingAfter;  // seconds after the shot that the crosshair reaches the target
    // A request stays open for about half a second, so 0.1 and 0.4 fall inside it and 0.6 falls
    // after it.
    bool hit;
  } cases[] = {{0.1, true}, {0.4, true}, {0.6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swingAfter);
    // Mission 3 starts with three targets, so a hit kills at once and the dead flag can be read
    // without waiting for a bullet.
    load(rifleScene(json::array({character("Guard", {5, 0, 10})})), 3);
    aimAt({0, 20, 10});  // the sky
    frame();
    rifle().ShootButtonFunction();
    ASSERT_GT(framesUntil([] { return Player_Controller::shootNow; }, 20), 0);
    frame();
    EXPECT_TRUE(Player_Controller::chaosNow) << "a miss raises the alarm at once";
    // One frame has already run since the shot and is taken off here: for 0.1 s this runs 3 more
    // frames, not 4.
    seconds(c.swingAfter - kFrame);
    aimAt({5, 1, 10});
    frames(2);
    EXPECT_EQ(get<CharacterGenericHandler>("/Guard").dead, c.hit);
  }
}

TEST_F(RaycastingTest, EveryShotRaisesTheAlarmTwoSecondsLaterUnlessItMissedEverything) {
  struct Case {
    const char* part;
    int mission;
    double alarmAfter;  // seconds of game time after the shot
  } cases[] = {{"sky", 5, kFrame}, {"scenery", 5, 2.0}, {"body", 3, 2.0}, {"body", 5, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " in mission " + std::to_string(c.mission));
    load(sceneAhead(c.part), c.mission);
    rifle().ShootButtonFunction();
    ASSERT_GT(framesUntil([] { return Player_Controller::shootNow; }, 20), 0);
    const double shot = engine->time().time;
    // The bullet camera slows time: count game time, not frames.
    ASSERT_GT(framesUntil([] { return Player_Controller::chaosNow; }), 0);
    EXPECT_NEAR(engine->time().time - shot, c.alarmAfter, kFrame + 1e-4);
  }
}

TEST_F(RaycastingTest, InAFiveTargetMissionFourKillsAreInstantAndTheFifthFollowsTheBullet) {
  json guards = json::array();
  // The guards stand 2 apart at x = -4, -2, 0, 2 and 4. The aiming below uses the same formula, so
  // both must change together.
  for (int i = 0; i < 5; ++i) guards.push_back(character("Guard" + std::to_string(i), {-4.0f + 2.0f * float(i), 0, 15}));
  load(rifleScene(guards), 30);
  ASSERT_EQ(Raycasting::numberOfTargets, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("target " + std::to_string(i + 1));
    const std::string guard = "/Guard" + std::to_string(i);
    // The reference is used again after the kill. That works because a killed guard is deactivated
    // but stays in the scene, as the lookup by path further down shows.
    auto& handler = get<CharacterGenericHandler>(guard);
    aimAt({-4.0f + 2.0f * float(i), 1, 15});
    frame();
    ASSERT_TRUE(rifle().isReady());
    const bool last = i == 4;
    // While more than one target is left the crosshair reports 0. With four guards gone the count
    // is 1 and the last one is reported.
    EXPECT_EQ(Player_Controller::detected, last ? 1 : 0);
    rifle().ShootButtonFunction();
    ASSERT_GT(framesUntil([&] { return handler.dead || bullet() != nullptr; }, 40), 0);
    EXPECT_EQ(bullet() != nullptr, last);
    if (!last) {
      EXPECT_FLOAT_EQ(handler.health, 100.0f) << "killed outright, not by damage";
      frames(2);
      EXPECT_FALSE(obj(guard).activeSelf());
      EXPECT_EQ(Raycasting::numberOfTargets, 4 - i);
      // The reload starts 1 s after the shot and its clip lasts 0.6 s, so the rifle is ready after
      // about 1.6 s. A shorter wait would break the readiness check for the next guard.
      seconds(2.5);  // shoot and reload
      continue;
    }
    // Uses the large default frame limit, because slowed time makes the bullet's flight take many
    // more frames than its game time suggests.
    ASSERT_GT(framesUntil([] { return game::Action_Bullet::trueHit; }), 0);
    EXPECT_FLOAT_EQ(handler.health, 0.0f);
    ASSERT_GT(framesUntil([&] { return bullet() == nullptr; }), 0);
    EXPECT_TRUE(handler.dead);
    EXPECT_EQ(Raycasting::numberOfTargets, 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  }
}

}  // namespace
}  // namespace rifletest
