// The buttons of the pause and end screens: reload, leave for the menu,
// next, and start the next attempt on energy.
#include <gtest/gtest.h>

#include "frontend/MainMenu.h"
#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "mission/Player_Controller.h"

namespace missiontest {
namespace {

using game::General;
using game::MissionEndSequence;
using MissionButtonsTest = MissionTest;

// A mark that only the scene visit it was made in carries.
void markVisit(MissionTest& t) { t.general().end.totalCash = 777; }
// The mark sits in a field of the mission controller, which a reload builds anew. The scene name
// cannot tell the two visits apart, as both are called "Mission".
bool sameVisit(MissionTest& t) { return t.general().end.totalCash == 777; }

// The load that a button asks for is carried out in the following frame, and the scene is fetched
// only after it because the old one may be gone.
std::string sceneAfterFrame(MissionTest& t) {
  t.engine->frame();
  return t.scene().name();
}

TEST_F(MissionButtonsTest, RestartButtonsReloadTheMissionSceneAndOnlyOneRemovesTheBanner) {
  struct Case {
    void (MissionEndSequence::*press)();
    bool removesBanner;
  };
  const Case cases[] = {{&MissionEndSequence::RestartFunction, true}, {&MissionEndSequence::RestartButton, false}};
  for (const Case& c : cases) {
    play(6);
    markVisit(*this);
    adverts.showBanner({"defaultBanner"});
    (general().end.*c.press)();
    // Checked before the next frame, so it shows what the press itself did and not an effect of
    // the reload.
    EXPECT_EQ(adverts.bannerVisible("defaultBanner"), !c.removesBanner);
    EXPECT_EQ(sceneAfterFrame(*this), "Mission");
    EXPECT_EQ(scene().index(), kMissionScene);
    EXPECT_FALSE(sameVisit(*this)) << "a new visit";
  }
}

TEST_F(MissionButtonsTest, ARestartAfterAFailureStartsWithTheFlagsCleared) {
  play(6);
  General::fail = true;
  // Lets the failure screen come up and freeze the time, which gives the checks for a hidden
  // screen and a time scale of 1 something to prove.
  seconds(5);
  ASSERT_TRUE(active("/Canvas/Failed"));
  General::complete = true;
  General::damageOff = true;
  game::Player_Controller::chaosNow = true;
  general().end.RestartFunction();
  // One frame carries out the reload, and the other lets the new visit run.
  frames(2);
  EXPECT_FALSE(General::fail);
  EXPECT_FALSE(General::complete);
  EXPECT_FALSE(General::damageOff);
  EXPECT_FALSE(game::Player_Controller::chaosNow);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(active("/Canvas/Failed"));
  EXPECT_TRUE(active("/Missions/Mission6"));
}

TEST_F(MissionButtonsTest, MainMenuGoesThroughTheLoadingSceneToSceneZero) {
  play(6);
  // Starts from a value other than 0, so the check below proves that the button wrote the menu's
  // index.
  game::MainMenu::leveltoload = 2;
  adverts.showBanner({"defaultBanner"});
  general().end.MainMenuFunction();
  EXPECT_EQ(game::MainMenu::leveltoload, 0);
  EXPECT_FALSE(adverts.bannerVisible("defaultBanner"));
  EXPECT_FALSE(General::nextBool);
  EXPECT_EQ(sceneAfterFrame(*this), "loading");
}

TEST_F(MissionButtonsTest, NextOpensTheMainMenuWithTheNextFlag) {
  play(6);
  // Set to 2 beforehand to show that this button, unlike the main menu button, leaves the value
  // alone.
  game::MainMenu::leveltoload = 2;
  general().end.NextFunction();
  EXPECT_TRUE(General::nextBool);
  EXPECT_EQ(sceneAfterFrame(*this), "MainMenu");
  EXPECT_EQ(game::MainMenu::leveltoload, 2) << "the loading screen is not used";
}

TEST_F(MissionButtonsTest, StartNextMissionSpendsOneEnergyUnitOrDoesNothing) {
  struct Case {
    int energy;
    int energyAfter;
    bool reloads;
  };
  // One unit is enough and may bring the energy to 0. With 0 or less nothing is spent, and -2
  // stays -2 instead of being raised to 0.
  const Case cases[] = {{3, 2, true}, {1, 0, true}, {0, 0, false}, {-2, -2, false}};
  for (const Case& c : cases) {
    play(6);
    profile.setInt("energy", c.energy);
    markVisit(*this);
    general().end.StartNextMission();
    EXPECT_EQ(profile.getInt("energy"), c.energyAfter) << "energy " << c.energy;
    // The name is "Mission" whether or not the scene was reloaded, so the mark on the next line
    // decides between the two.
    EXPECT_EQ(sceneAfterFrame(*this), "Mission");
    EXPECT_EQ(sameVisit(*this), !c.reloads) << "energy " << c.energy;
    EXPECT_EQ(profile.getInt("currentmission"), 6);
  }
}

}  // namespace
}  // namespace missiontest
