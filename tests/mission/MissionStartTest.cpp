// The controller's creation and start: which set-up comes alive, the start
// event, the flags a new visit clears and the settings it reads.
#include <gtest/gtest.h>

#include "characters/Mission4.h"
#include "mission/Action_Bullet.h"
#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "mission/Player_Controller.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

namespace missiontest {
namespace {

using game::General;
using MissionStartTest = MissionTest;

// Returns the numbers in ascending order, so a whole result can be compared with an expected list.
// The scene must hold every set-up from 1 to kMissionCount, because the result of find is
// dereferenced directly.
std::vector<int> activeSetups(platform::Scene& scene) {
  std::vector<int> on;
  for (int n = 1; n <= General::kMissionCount; ++n)
    if (scene.find("/Missions/Mission" + std::to_string(n))->activeSelf()) on.push_back(n);
  return on;
}

TEST_F(MissionStartTest, OnlyTheSetUpOfTheCurrentMissionComesAlive) {
  struct Case {
    int mission;
    std::vector<int> expected;
  };
  // Both ends of the range and some numbers inside it each wake one set-up. 0, 31 and -4 expect an
  // empty list, so 31 must not fall back to set-up 30.
  const Case cases[] = {{1, {1}}, {2, {2}}, {17, {17}}, {29, {29}}, {30, {30}}, {0, {}}, {31, {}}, {-4, {}}};
  for (const Case& c : cases) {
    play(c.mission, false);
    EXPECT_EQ(activeSetups(scene()), c.expected) << "currentmission " << c.mission;
    EXPECT_TRUE(obj("/Missions/Mission1/Marker").activeSelf());  // the set-up's own content is untouched
  }
}

TEST_F(MissionStartTest, RecordsTheStartEventWithTheMissionNumberEvenOutsideTheCampaign) {
  // 31 and 0 wake no set-up, yet each still has to be reported under its own number.
  for (int mission : {1, 12, 30, 31, 0}) {
    play(mission);
    EXPECT_EQ(analyticsLines(), std::vector<std::string>{"LevelStart " + std::to_string(mission)});
    frames(5);
    // This can hold only because reading the lines also takes them out; otherwise the first
    // LevelStart would still be listed after the five frames.
    EXPECT_TRUE(analyticsLines().empty()) << "the start event is recorded once";
  }
}

TEST_F(MissionStartTest, ANewVisitClearsWhatThePreviousMissionLeftBehind) {
  // These flags are static and outlive a scene load. Each starts at the opposite of its expected
  // value, so a reset that goes missing shows up below.
  General::complete = true;
  General::fail = true;
  General::damageOff = true;
  General::nextBool = true;
  game::Player_Controller::chaosNow = true;
  game::Mission4::explode = true;
  game::Action_Bullet::trueHit = true;
  engine->time().timeScale = 0.0f;

  play(5, false);
  // On creation: the menu request and the alarm go at once.
  EXPECT_FALSE(General::nextBool);
  EXPECT_FALSE(game::Player_Controller::chaosNow);
  EXPECT_FALSE(game::Mission4::explode);

  // The remaining flags, the time scale and the alarm values are checked only once a frame has
  // run, so nothing here fixes what they hold before it.
  frames(1);
  EXPECT_FALSE(General::complete);
  EXPECT_FALSE(General::fail);
  EXPECT_FALSE(General::damageOff);
  EXPECT_FALSE(game::Action_Bullet::trueHit);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(general().alarm.health, 100.0f);
  EXPECT_FLOAT_EQ(general().alarm.damageDelay, 6.0f);
  EXPECT_FALSE(general().end.bonus);
}

TEST_F(MissionStartTest, CreationResetsTheRewardFieldsButKeepsTheTotalsOfTheScene) {
  nlohmann::json scene = smallMissionScene();
  // The controller is reached by position, as the first component of the first object, so
  // reordering the small scene would send these values elsewhere.
  auto& controller = scene["objects"][0]["components"][0];
  controller["completionCash"] = 9;
  controller["bonusCash"] = 9;
  controller["overallXp"] = 9;
  controller["totalCash"] = 9;
  play(40, scene);
  EXPECT_EQ(general().end.completionCash, 0);
  EXPECT_EQ(general().end.bonusCash, 0);
  EXPECT_EQ(general().end.overallXp, 0);
  EXPECT_EQ(general().end.totalCash, 9);
}

TEST_F(MissionStartTest, TakesTheRifleFromTheObjectTaggedPlayerWhenNotWired) {
  play(3);
  ASSERT_NE(general().hud.player, nullptr);
  // Compares addresses, so only the very object at /Rig passes.
  EXPECT_EQ(&general().hud.player->object(), &obj("/Rig"));
}

TEST_F(MissionStartTest, StartsWithTheStoredSensitivityAndTheCurrentVolume) {
  profile.setFloat("sensitivity", 2.5f);
  audio.setMasterVolume(0.3f);
  // Paused beforehand, so the check below proves that the start resumes the sound.
  audio.setPaused(true);
  play(3);
  EXPECT_FALSE(audio.paused) << "a mission starts with the sound running";
  EXPECT_FLOAT_EQ(general().hud.sensitivity, 2.5f);
  EXPECT_FLOAT_EQ(obj("/Canvas/Pause/Sensitivity").getComponent<platform::Slider>()->value, 2.5f);
  // The volume slider follows the audio system's 0.3, while sensitivity comes from the profile.
  EXPECT_FLOAT_EQ(obj("/Canvas/Pause/Volume").getComponent<platform::Slider>()->value, 0.3f);
}

TEST_F(MissionStartTest, TheVolumeSliderDrivesTheMasterVolumeAndIsStored) {
  play(3);
  obj("/Canvas/Pause/Volume").getComponent<platform::Slider>()->setValue(0.6f);
  frames(1);
  EXPECT_FLOAT_EQ(audio.masterVolume, 0.6f);
  EXPECT_FLOAT_EQ(profile.getFloat("volume"), 0.6f);
}

TEST_F(MissionStartTest, PlaysTheCalmMusicAndRemovesTheBanner) {
  // Shown first, so its absence afterwards proves a removal.
  adverts.showBanner({"defaultBanner"});
  play(3);
  EXPECT_FALSE(adverts.bannerVisible("defaultBanner"));
  const auto lines = audioLines();
  // Searches for one line, since other sounds may be logged beside it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/Audio/Calm play calm"), lines.end());
}

}  // namespace
}  // namespace missiontest
