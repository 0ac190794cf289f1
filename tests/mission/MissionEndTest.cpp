// The end sequence: the countdown in scaled time, the loading panel, the end
// screens with the time frozen, the end sounds and the head-shot image.
#include <algorithm>

#include <gtest/gtest.h>

#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "mission/Raycasting.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace missiontest {
namespace {

using game::General;
using MissionEndTest = MissionTest;

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Where the end sequence stands at a moment after the flag was raised.
struct Stage {
  // Counted from the flag and not from the previous stage, so the loops below run only the
  // difference.
  double at;  // seconds after the flag
  bool loadingShown;
  bool screenShown;
};

TEST_F(MissionEndTest, WinShowsTheLoadingPanelAfterThreeSecondsAndTheScreenAfterFourAndAHalf) {
  play(7);
  General::complete = true;
  // The stages lie 0.1 s, or four frames, on either side of the limits at 3 s and 4.5 s. The last
  // one also shows that the panel goes away once the screen is up.
  const Stage stages[] = {{2.9, false, false}, {3.1, true, false}, {4.4, true, false}, {4.6, false, true}};
  double now = 0;
  for (const Stage& s : stages) {
    // Runs 2.9, 0.2, 1.3 and 0.2 s in turn.
    seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(active("/Canvas/Loading"), s.loadingShown) << "at " << s.at << " s";
    EXPECT_EQ(active("/Canvas/Complete"), s.screenShown) << "at " << s.at << " s";
    EXPECT_FALSE(active("/Canvas/Failed"));
    EXPECT_FALSE(active("/Canvas/Crosshair")) << "the crosshair goes with the win";
  }
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
}

TEST_F(MissionEndTest, LossShowsTheFailureScreenAfterTheSameDelayWithTheSoundPaused) {
  play(7);
  General::fail = true;
  frames(1);
  EXPECT_TRUE(audio.paused) << "all sound stops at once";
  const Stage stages[] = {{2.9, false, false}, {3.1, true, false}, {4.4, true, false}, {4.6, false, true}};
  // The single frame above has already used 1/40 s, so the first step runs 2.875 s.
  double now = 0.025;
  for (const Stage& s : stages) {
    seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(active("/Canvas/Loading"), s.loadingShown) << "at " << s.at << " s";
    EXPECT_EQ(active("/Canvas/Failed"), s.screenShown) << "at " << s.at << " s";
    EXPECT_FALSE(active("/Canvas/Complete"));
  }
  EXPECT_TRUE(active("/Canvas/Crosshair")) << "only a win hides the crosshair";
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(profile.getInt("cash"), 0);
}

TEST_F(MissionEndTest, TheCountdownRunsInScaledTime) {
  play(7);
  General::complete = true;
  engine->time().timeScale = 0.5f;  // the bullet camera's slow motion
  // At half speed 5.9 s of real time count as 2.95 s, just short of the 3 s limit. The further 0.2
  // s bring it to 3.05 s.
  seconds(5.9);
  EXPECT_FALSE(active("/Canvas/Loading"));
  seconds(0.2);
  EXPECT_TRUE(active("/Canvas/Loading"));
  engine->time().timeScale = 0.0f;  // paused: nothing moves on
  // Another 1.5 s of scaled time would replace the panel with the screen, so ten real seconds
  // without a change show that the wait stands still.
  seconds(10);
  EXPECT_TRUE(active("/Canvas/Loading"));
  EXPECT_FALSE(active("/Canvas/Complete"));
}

TEST_F(MissionEndTest, TheWinSoundComesOneSecondAfterTheFlagAndStopsTheGunfire) {
  play(7);
  obj("/Audio/Shooting").getComponent<platform::AudioSource>()->play();
  // Reading the lines also empties the record, so the start of the gunfire does not turn up in
  // later checks.
  audioLines();
  General::complete = true;
  frames(1);
  EXPECT_TRUE(contains(audioLines(), "/Audio/Shooting stop gunfire"));
  // With the frame above this makes 0.925 s, just before the sound is due; the next step reaches
  // 1.125 s.
  seconds(0.9);
  EXPECT_FALSE(contains(audioLines(), "/Audio/End oneshot complete"));
  seconds(0.2);
  EXPECT_EQ(audioLines(), std::vector<std::string>{"/Audio/End oneshot complete"});
  seconds(5);
  // Only lines since the last read are returned, so a second play within these five seconds would
  // be found.
  EXPECT_FALSE(contains(audioLines(), "/Audio/End oneshot complete")) << "played once";
}

TEST_F(MissionEndTest, NoWinSoundRoutineWhenTheControllerCarriesItsOwnSource) {
  nlohmann::json scene = smallMissionScene();
  // Only the controller's own object gets the source; the end sound's object stays in the scene,
  // so its silence is due to this addition.
  scene["objects"][0]["components"].push_back({{"type", "AudioSource"}});
  play(7, scene);
  General::complete = true;
  seconds(2);
  EXPECT_FALSE(contains(audioLines(), "/Audio/End oneshot complete"));
  seconds(3);
  EXPECT_TRUE(active("/Canvas/Complete")) << "the rest of the sequence runs as usual";
}

TEST_F(MissionEndTest, BothFlagsRunBothBranchesTwiceAsFastAndShowBothScreens) {
  play(7);
  General::complete = true;
  General::fail = true;
  // At double speed 1.4 s take 2.8 s off the countdown, and the next 0.2 s bring that to 3.2 s,
  // past the limit of 3 s.
  seconds(1.4);
  EXPECT_FALSE(active("/Canvas/Loading"));
  seconds(0.2);
  EXPECT_TRUE(active("/Canvas/Loading")) << "the countdown runs down twice per frame";
  // Kept in a variable because a second read would come back without these lines.
  const auto sounds = audioLines();
  EXPECT_TRUE(contains(sounds, "/Audio/End oneshot complete"));
  EXPECT_TRUE(contains(sounds, "/Audio/End oneshot failed"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"This"});
  EXPECT_TRUE(audio.paused);
  // This makes 3.1 s in all, enough even if the panel's own 1.5 s run at normal speed after a
  // countdown of 1.5 s.
  seconds(1.5);
  EXPECT_FALSE(active("/Canvas/Loading"));
  EXPECT_TRUE(active("/Canvas/Complete"));
  EXPECT_TRUE(active("/Canvas/Failed"));
  EXPECT_EQ(profile.getInt("cash"), 250) << "the rewards are paid as for a win";
}

TEST_F(MissionEndTest, AHeadShotShowsTheImageForTwoSecondsAndEarnsTheBonusOnce) {
  play(7);
  game::Raycasting::headShot = true;
  frames(1);
  EXPECT_FALSE(game::Raycasting::headShot) << "the shot is turned into the bonus";
  EXPECT_TRUE(general().end.bonus);
  EXPECT_TRUE(active("/Canvas/HeadShot"));
  // Together with the frame above this is 1.925 s, and the next step makes it 2.125 s, so the
  // image is checked on both sides of 2 s.
  seconds(1.9);
  EXPECT_TRUE(active("/Canvas/HeadShot"));
  seconds(0.2);
  EXPECT_FALSE(active("/Canvas/HeadShot"));

  game::Raycasting::headShot = true;  // a second head shot
  frames(1);
  General::complete = true;
  seconds(5);
  // One bonus makes 250 + 100 cash and 100 + 10 gold; a bonus for each shot would give 450 and
  // 120.
  EXPECT_EQ(profile.getInt("cash"), 350);
  EXPECT_EQ(profile.getInt("gold"), 110);
}

TEST_F(MissionEndTest, TheBannerGoesOnceWhenAnEndOrPauseScreenShowsAndAgainAfterResume) {
  play(7);
  adverts.drain();
  // Each call counts only the removals since the one before, because it drains the record.
  auto removals = [&] {
    auto calls = adverts.drain();
    return std::count(calls.begin(), calls.end(), "banner remove defaultBanner");
  };
  frames(3);
  EXPECT_EQ(removals(), 0) << "nothing covers the view yet";
  general().hud.PauseFunction();
  // Several frames with the pause panel up must still give one removal, so it is tied to the
  // screen appearing and not to every frame.
  frames(3);
  EXPECT_EQ(removals(), 1);
  general().hud.Resumefunction();
  // No frame has run since the resume, so this removal comes from the call itself.
  EXPECT_EQ(removals(), 1) << "resuming removes it too";
  frames(3);
  EXPECT_EQ(removals(), 0);
  General::fail = true;
  seconds(5);
  EXPECT_EQ(removals(), 1) << "the failure screen is a new screen";
}

TEST_F(MissionEndTest, PauseFreezesTheCountdownAndResumeCarriesOn) {
  play(7);
  General::complete = true;
  // Uses 2 s of the 3 s countdown. The ten paused seconds add nothing, and the 1.1 s after the
  // resume reach 3.1 s.
  seconds(2);
  general().hud.PauseFunction();
  EXPECT_TRUE(active("/Canvas/Pause"));
  EXPECT_TRUE(audio.paused);
  seconds(10);
  EXPECT_FALSE(active("/Canvas/Loading"));
  general().hud.Resumefunction();
  EXPECT_FALSE(active("/Canvas/Pause"));
  EXPECT_FALSE(audio.paused);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  seconds(1.1);
  EXPECT_TRUE(active("/Canvas/Loading"));
}

}  // namespace
}  // namespace missiontest
