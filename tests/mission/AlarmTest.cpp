// The alarm on the player's side: combat music, the enemies' return fire in
// the missions that shoot back (hits, blood, gunfire loop), the special ends
// of missions 25 and 29, the health bar, and the failure screen that follows
// half a second after health runs out.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterGenericHandler.h"
#include "mission/General.h"
#include "mission/HudFixture.h"
#include "mission/Player_Controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace missiontest {
namespace {

using game::General;
using game::Player_Controller;
using AlarmTest = HudTest;

// Mission 25 is missing from this list because shootsBack() adds it separately. A mission that
// gains or loses return fire has to change here too, or the sweep over all missions below fails
// for it.
constexpr int kShootBack[] = {3, 6, 7, 8, 10, 12, 13, 14, 17, 18, 21, 23, 28, 29, 30};

bool shootsBack(int n) {
  return std::find(std::begin(kShootBack), std::end(kShootBack), n) != std::end(kShootBack) || n == 25;
}

// Raised between frames, as the rifle would; the next frame step acts on it.
void raiseAlarm() { Player_Controller::chaosNow = true; }

// Each mission is started afresh and looked at 5.9 s and 6.1 s after the alarm, a tenth of a
// second either side of the moment the first hit is due. Missions without return fire go through
// the same steps and must still have full health.
TEST_F(AlarmTest, EveryMissionTakesItsFirstHitSixSecondsAfterTheAlarmOrNone) {
  for (int n = 1; n <= General::kMissionCount; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    playHud(n);
    raiseAlarm();
    seconds(5.9);
    EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
    seconds(0.2);
    // Three outcomes: a quiet mission loses nothing, mission 14 loses 52 and is left with 48, and
    // the others that shoot back lose 15 and are left with 85.
    const float hit = !shootsBack(n) ? 0.0f : n == 14 ? 52.0f : 15.0f;
    EXPECT_FLOAT_EQ(general().alarm.health, 100.0f - hit);
    EXPECT_EQ(active("/Canvas/Blood"), hit > 0) << "the blood overlay shows with each hit";
  }
}

// Health is not clamped at zero: two hits of 52 take it from 100 to 48 and then to -4. Counted
// from the alarm, the checks fall at 9.9, 10.1, 10.5 and 10.6 s, around the second hit at 10 s and
// the failure screen half a second after it.
TEST_F(AlarmTest, MissionFourteenDiesOnTheSecondHitTenSecondsAfterTheAlarm) {
  adverts.setReady(platform::AdvertKind::Video, true);
  playHud(14);
  seconds(2);  // the alarm comes a while into the mission
  raiseAlarm();
  seconds(9.9);
  EXPECT_FLOAT_EQ(general().alarm.health, 48.0f);
  EXPECT_FALSE(audio.paused);
  seconds(0.2);
  EXPECT_FLOAT_EQ(general().alarm.health, -4.0f);
  EXPECT_TRUE(audio.paused) << "running out of health pauses all sound at once";
  EXPECT_FLOAT_EQ(image("/Canvas/Health").shownFill(), 0.0f) << "below zero the bar shows empty";
  EXPECT_FALSE(active("/Canvas/Failed"));
  seconds(0.4);
  EXPECT_FALSE(active("/Canvas/Failed"));
  seconds(0.1);
  EXPECT_TRUE(active("/Canvas/Failed")) << "the failure screen half a second after health ran out";
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(General::fail) << "the health path does not raise the flag";
  EXPECT_FALSE(active("/Canvas/Loading")) << "nor does it show the loading panel";
  EXPECT_EQ(adverts.videosShown(), 1) << "mission 14 offers a video at its end";
}

TEST_F(AlarmTest, SevenHitsFourSecondsApartKillInTheOtherMissions) {
  playHud(3);
  raiseAlarm();
  double now = 0;  // seconds since the alarm
  // Takes a moment counted from the alarm and runs only the difference from the last one, so the
  // moments must be given in rising order.
  auto advanceTo = [&](double t) {
    seconds(t - now);
    now = t;
  };
  for (int hit = 1; hit <= 7; ++hit) {
    // Hit 1 is due at 6 s and hit 7 at 6 + 4 * 6 = 30 s. Six hits leave 100 - 90 = 10, and the
    // seventh brings health to -5.
    const double at = 6.0 + 4.0 * (hit - 1);
    SCOPED_TRACE("hit " + std::to_string(hit) + " at " + std::to_string(at) + " s");
    advanceTo(at - 0.1);
    EXPECT_FLOAT_EQ(general().alarm.health, 100.0f - 15.0f * static_cast<float>(hit - 1));
    // The bar is compared only before each hit, while health is still between 100 and 10. After
    // the seventh hit the quotient would be negative, but the bar stops at empty.
    EXPECT_NEAR(image("/Canvas/Health").shownFill(), general().alarm.health / 100.0f, 1e-6f);
    advanceTo(at + 0.1);
    EXPECT_FLOAT_EQ(general().alarm.health, 100.0f - 15.0f * static_cast<float>(hit));
  }
  advanceTo(30.45);
  EXPECT_FALSE(active("/Canvas/Failed"));
  advanceTo(30.6);
  EXPECT_TRUE(active("/Canvas/Failed")) << "dead 30 s after the alarm, the screen half a second later";
}

TEST_F(AlarmTest, TheReturnFireStartsWithTheAttackSoundAndGunfireFollowsTwoSecondsLater) {
  playHud(7);
  audioLines();
  raiseAlarm();
  frames(1);
  EXPECT_EQ(audioLinesOf("/Audio/End"), std::vector<std::string>{"/Audio/End oneshot attack"});
  seconds(2.2);  // the loop waits 2 s and then at least a quarter second
  EXPECT_TRUE(audioLinesOf("/Audio/Shooting").empty());
  seconds(10);
  // Bursts for as long as the scene lasts: each round of the loop waits two
  // gaps of 0.25 to 1.25 s, so 10 s hold 4 to 20 of them.
  const std::vector<std::string> gunfire = audioLinesOf("/Audio/Shooting");
  // Has to be an ASSERT: front() on an empty vector in the next check would be undefined
  // behaviour.
  ASSERT_FALSE(gunfire.empty());
  EXPECT_EQ(gunfire.front(), "/Audio/Shooting play gunfire");
  const auto plays = std::count(gunfire.begin(), gunfire.end(), "/Audio/Shooting play gunfire");
  // The longest round, 2.5 s, gives 10 / 2.5 = 4 bursts and the shortest, 0.5 s, gives 20. The
  // upper bound of 21 leaves room for one more at the edge of the window.
  EXPECT_GE(plays, 4);
  EXPECT_LE(plays, 21);
}

TEST_F(AlarmTest, TheBloodOverlayGoesOneSecondAfterEachHit) {
  playHud(8);
  raiseAlarm();
  seconds(6.1);
  ASSERT_TRUE(active("/Canvas/Blood"));
  seconds(0.9);
  EXPECT_TRUE(active("/Canvas/Blood"));
  seconds(0.1);
  EXPECT_FALSE(active("/Canvas/Blood"));
  seconds(3);  // the next hit at 10 s
  EXPECT_TRUE(active("/Canvas/Blood"));
  // One damage sound for each hit so far, at 6 s and at 10 s.
  EXPECT_EQ(audioLinesOf("/Audio/End oneshot damage").size(), 2u);
}

// With the flag down, 20 s would hold hits at 6, 10, 14 and 18 s and leave 40. Raised at 3 s, it
// lets only the hit at 6 s through; raised at 11 s, it already stops the one due at 14 s.
TEST_F(AlarmTest, DamageOffLetsTheWaitingHitLandButNoLaterRoutineHits) {
  struct Case {
    const char* what;
    double raisedAt;  // seconds after the alarm; negative: before it
    float healthAfterTwentySeconds;
  };
  const Case cases[] = {
      {"before the alarm", -1.0, 100.0f},
      {"while the first hit is awaited", 3.0, 85.0f},  // that routine began before the flag
      {"after the second hit", 11.0, 70.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is still up from the case before, and nothing in this loop lowers it. The later
    // cases rely on the mission start to do so, which is also why each case raises it only after
    // this call.
    playHud(10);
    if (c.raisedAt < 0) {
      General::damageOff = true;
      raiseAlarm();
      seconds(20);
    } else {
      raiseAlarm();
      seconds(c.raisedAt);
      General::damageOff = true;
      seconds(20 - c.raisedAt);
    }
    EXPECT_FLOAT_EQ(general().alarm.health, c.healthAfterTwentySeconds);
    EXPECT_EQ(controllerField("damage"), "true") << "the return fire was started all the same";
  }
}

// Without damageOff only the won or lost branch stands between the player
// and the hit that was already waiting; a loss mutes the gunfire as well.
TEST_F(AlarmTest, AWinOrALossStopsTheDamageRoutineThatWasAlreadyWaiting) {
  struct Case {
    const char* what;
    bool* flag;
    float gunfireVolume;
  };
  const Case cases[] = {{"won", &General::complete, 1.0f}, {"lost", &General::fail, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playHud(12);
    raiseAlarm();
    seconds(3);  // the gunfire loop runs, the first hit is 3 s away
    *c.flag = true;
    // Ends 7 s after the alarm, one second past the moment the first hit would have landed.
    seconds(4);  // past the moment of the first hit, before the end screen
    EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
    EXPECT_FALSE(active("/Canvas/Blood"));
    EXPECT_FLOAT_EQ(source("/Audio/Shooting").volume, c.gunfireVolume);
    // Both flags are static and outlive the mission, so they are lowered by hand before the next
    // case or test.
    General::complete = General::fail = false;
  }
}

// Mission 25 falls silent once A is dead, while mission 29 needs both B and C dead. The enemies
// die only after the first hit, so there is blood on screen for the silencing to remove.
TEST_F(AlarmTest, TheNamedEnemiesEndTheReturnFireOfMissionsTwentyFiveAndTwentyNine) {
  struct Case {
    int mission;
    std::vector<std::string> killed;
    bool silenced;
  };
  const Case cases[] = {
      {25, {"A"}, true},
      {25, {"B", "C"}, false},  // other enemies do not count
      {29, {"B"}, false},
      {29, {"C"}, false},
      {29, {"B", "C"}, true},
      {29, {"A"}, false},
      {7, {"A", "B", "C"}, false},  // only those two missions have the rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + ", " + std::to_string(c.killed.size()) + " killed");
    playHud(c.mission);
    raiseAlarm();
    seconds(6.1);
    ASSERT_FLOAT_EQ(general().alarm.health, 85.0f);
    ASSERT_TRUE(active("/Canvas/Blood"));
    for (const std::string& name : c.killed) enemy(name).dead = true;
    frames(1);
    // The overlay would stay until about 7 s by itself, so its absence one frame after 6.1 s can
    // only come from the silencing.
    EXPECT_EQ(!active("/Canvas/Blood"), c.silenced) << "silencing takes the blood away at once";
    seconds(12);
    // By now about 18.1 s have passed since the alarm. Unsilenced, the hits at 10, 14 and 18 s
    // have taken 45 more from 85, which leaves 40.
    EXPECT_FLOAT_EQ(general().alarm.health, c.silenced ? 85.0f : 40.0f);
    if (c.silenced) {
      EXPECT_FLOAT_EQ(source("/Audio/Shooting").volume, 0.0f) << "the gunfire loop goes on muted";
      EXPECT_FALSE(active("/Canvas/Blood"));
    }
    EXPECT_TRUE(source("/Audio/Chaos").isPlaying()) << "the combat music stays";
  }
}

TEST_F(AlarmTest, MissionTwentyFiveWithItsEnemyDeadNeverShootsBack) {
  playHud(25);
  enemy("A").dead = true;
  // Lets the mission run a frame with the enemy dead before the alarm is raised. The return fire
  // then never starts, so the controller's field stays false, unlike with damageOff.
  frames(1);
  raiseAlarm();
  seconds(20);
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  EXPECT_EQ(controllerField("damage"), "false");
}

TEST_F(AlarmTest, AMissionWhoseCharactersRaiseTheAlarmTakesItsFirstHitSixSecondsIn) {
  nlohmann::json scene = hudMissionScene();
  // Taken by reference, since the new destination must land in the scene itself and not in a copy.
  // That destination makes a character raise the alarm, so raiseAlarm() is not called in this
  // test.
  for (nlohmann::json& o : scene["objects"])
    if (o["name"] == "Enemies") o["children"][0]["components"][0]["destination"] = "/Enemies/B";
  play(21, scene);  // runs the first frame
  EXPECT_TRUE(Player_Controller::chaosNow) << "raised by the character from the first frame";
  seconds(5.9);
  EXPECT_TRUE(source("/Audio/Chaos").isPlaying());
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  seconds(0.2);
  EXPECT_FLOAT_EQ(general().alarm.health, 85.0f);
}

TEST_F(AlarmTest, TheAlarmSwitchesTheMusicOnceAndInAQuietMissionNothingElse) {
  playHud(5);
  EXPECT_TRUE(source("/Audio/Calm").isPlaying());
  EXPECT_FALSE(source("/Audio/Chaos").isPlaying());
  audioLines();
  seconds(3);
  EXPECT_TRUE(source("/Audio/Calm").isPlaying()) << "calm until the alarm";
  raiseAlarm();
  frames(1);
  EXPECT_FALSE(source("/Audio/Calm").isPlaying());
  EXPECT_TRUE(source("/Audio/Chaos").isPlaying());
  // Longer than the 30 s in which seven hits would kill, so full health afterwards shows that no
  // return fire ran.
  seconds(40);
  EXPECT_EQ(audioLinesOf("/Audio/Chaos play"), std::vector<std::string>{"/Audio/Chaos play chaos"})
      << "switched once, not every frame";
  EXPECT_TRUE(audioLinesOf("/Audio/End").empty()) << "no attack or damage sounds";
  EXPECT_TRUE(audioLinesOf("/Audio/Shooting").empty());
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  EXPECT_FALSE(active("/Canvas/Failed"));
}

TEST_F(AlarmTest, PauseHoldsTheHitsBack) {
  playHud(13);
  raiseAlarm();
  seconds(3);
  general().hud.PauseFunction();
  // These 60 s pass with the game paused and do not count towards the hit: 3 s before the pause
  // and 2.9 s after it make 5.9 s of game time.
  seconds(60);
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  general().hud.Resumefunction();
  seconds(2.9);
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  seconds(0.2);
  EXPECT_FLOAT_EQ(general().alarm.health, 85.0f) << "six seconds of game time after the alarm";
}

TEST_F(AlarmTest, SlowMotionStretchesTheWaitBetweenHits) {
  playHud(17);
  raiseAlarm();
  // The alarm is acted on in this frame, still at full speed, before time is slowed.
  frames(1);
  engine->time().timeScale = 0.5f;
  // At half speed 11.9 s are about 5.95 s of game time, just short of the hit; the next 0.2 s add
  // 0.1 and pass six.
  seconds(11.9);
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  seconds(0.2);
  EXPECT_FLOAT_EQ(general().alarm.health, 85.0f);
}

TEST_F(AlarmTest, ARestartedMissionStartsWithFullHealthAndCalmMusic) {
  playHud(14);
  raiseAlarm();
  // Past the fatal second hit at 10 s and the failure screen half a second later, so the restart
  // is made from a lost mission with time stopped.
  seconds(11);
  ASSERT_TRUE(active("/Canvas/Failed"));
  general().end.RestartButton();
  frames(2);
  EXPECT_FALSE(Player_Controller::chaosNow);
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  EXPECT_FLOAT_EQ(image("/Canvas/Health").shownFill(), 1.0f);
  EXPECT_FALSE(active("/Canvas/Failed"));
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(source("/Audio/Calm").isPlaying());
  EXPECT_FALSE(source("/Audio/Chaos").isPlaying());
  raiseAlarm();
  seconds(6.1);
  EXPECT_FLOAT_EQ(general().alarm.health, 48.0f) << "the first hit waits six seconds again";
}

}  // namespace
}  // namespace missiontest
