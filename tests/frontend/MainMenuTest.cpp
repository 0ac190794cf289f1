// The main menu's start sequence (first-start defaults until the welcome gift
// is claimed, the "next" return, the chapter's wrap-round), its frame step
// (card, sliders, quality, energy button) and its handlers.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "mission/General.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using game::MainMenu;
using menutest::MenuTest;

// One object for each field the menu is wired to, found by path, so renaming an object here means
// changing its path above as well. The sensitivity slider runs from 0.5 to 10, wider than the
// range of the step buttons. The click sound sits on the menu object itself.
const char* kMenuScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "MainMenu",
     "mainObject": "/Main", "levelsPanel": "/Levels", "welcomePanel": "/Welcome", "rewardPanel": "/Reward",
     "rewardImg": "/Reward/Picture", "rewardtext": "/Reward/Words", "rewardTitle": "/Reward/Title",
     "welcomeRewardImage": "gift", "exitUi": "/Exit", "noInternetPanel": "/NoInternet",
     "loadingPanel": "/Loading", "loadingImge": "/Loading/Spinner", "xpBar": "/Main/Xp",
     "experienceText": "/Main/Level", "gold": "/Main/Gold", "cash": "/Main/Cash",
     "getEnergyButton": "/Main/GetEnergy", "volumeBar": "/Settings/Volume",
     "sensitivitybar": "/Settings/Sensitivity", "qualityLevel1": "/Settings/Q1",
     "qualityLevel2": "/Settings/Q2", "qualityLevel3": "/Settings/Q3",
     "primaryTitle": "/Main/Card/Title", "missionNumber": "/Main/Card/Number",
     "ObjectiveText": "/Main/Card/Objective", "cashReward": "/Main/Card/Cash",
     "goldReward": "/Main/Card/Gold", "missionBar": "/Main/Card/Bar", "buttonSound": "/Menu"},
    {"type": "AudioSource", "clip": "click"}]},
  {"name": "Main", "children": [
    {"name": "Xp", "components": [{"type": "Image"}]},
    {"name": "Level", "components": [{"type": "Text"}]},
    {"name": "Gold", "components": [{"type": "Text"}]},
    {"name": "Cash", "components": [{"type": "Text"}]},
    {"name": "GetEnergy", "components": [{"type": "Button"}]},
    {"name": "Card", "children": [
      {"name": "Title", "components": [{"type": "Text"}]},
      {"name": "Number", "components": [{"type": "Text"}]},
      {"name": "Objective", "components": [{"type": "Text"}]},
      {"name": "Cash", "components": [{"type": "Text"}]},
      {"name": "Gold", "components": [{"type": "Text"}]},
      {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.5}]}]}]},
  {"name": "Levels", "active": false},
  {"name": "Welcome", "active": false, "components": [{"type": "AnimatedPanel"}]},
  {"name": "Reward", "active": false, "components": [{"type": "AnimatedPanel"}], "children": [
    {"name": "Picture", "components": [{"type": "Image"}]},
    {"name": "Words", "components": [{"type": "Text"}]},
    {"name": "Title", "components": [{"type": "Text"}]}]},
  {"name": "Exit", "active": false, "components": [{"type": "AnimatedPanel"}]},
  {"name": "NoInternet", "active": false},
  {"name": "Loading", "active": false, "children": [{"name": "Spinner"}]},
  {"name": "Settings", "children": [
    {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1}]},
    {"name": "Sensitivity", "components": [{"type": "Slider", "minValue": 0.5, "maxValue": 10}]},
    {"name": "Q1", "components": [{"type": "Image"}]},
    {"name": "Q2", "components": [{"type": "Image"}]},
    {"name": "Q3", "components": [{"type": "Image"}]}]}]})";

class Menu : public MenuTest {
 protected:
  // Marks the welcome gift as taken. It has to be called before open(), because the start sequence
  // otherwise writes the defaults over whatever settings the test has stored.
  void claimed() { profile.setInt("init", 1); }
  // Loads the scene afresh and runs one frame, so the start sequence runs again on each call. The
  // profile and the static values of MainMenu carry over between calls, which lets a test play
  // several starts in a row.
  void open() {
    load(kMenuScene);
    frames(1);
  }
  MainMenu& menu() { return comp<MainMenu>("/Menu"); }
  bool banner() { return adverts.bannerVisible("defaultBanner"); }
  platform::Slider& slider(const char* name) { return comp<platform::Slider>(std::string("/Settings/") + name); }
  // A quality marker is shown by switching its Image component, not its object, so active() would
  // not tell.
  bool marker(int n) { return comp<platform::Image>("/Settings/Q" + std::to_string(n)).enabled(); }
};

TEST_F(Menu, FirstStartWritesTheDefaultsAndOffersTheGift) {
  // Values that differ from the defaults, so that finding 1 and 0.5 afterwards proves they were
  // overwritten and not just filled in where missing.
  profile.setInt("quality", 3);
  profile.setFloat("volume", 0.9f);
  open();
  EXPECT_EQ(profile.getInt("practice"), 1);
  EXPECT_EQ(profile.getInt("ingamesniper"), 1);
  EXPECT_EQ(profile.getInt("quality"), 1);
  EXPECT_FLOAT_EQ(profile.getFloat("sensitivity"), 5.0f);
  EXPECT_FLOAT_EQ(profile.getFloat("volume"), 0.5f);
  EXPECT_FLOAT_EQ(audio.masterVolume, 0.5f);
  EXPECT_EQ(profile.getInt("nextmission"), 1);
  EXPECT_EQ(profile.getInt("currentmission"), 1);
  EXPECT_EQ(MainMenu::qualityLevel, 1);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 5.0f);
  EXPECT_TRUE(comp<platform::AnimatedPanel>("/Welcome").visible());
  EXPECT_FALSE(banner());
  EXPECT_EQ(adverts.bannerUnit(), "banner-unit");
  EXPECT_EQ(adverts.interstitialUnit(), "inter-unit");
  EXPECT_EQ(adverts.videoGameId(), "video-id");
  EXPECT_TRUE(adverts.interstitialReady());  // requested at the start
  EXPECT_EQ(engine->app().vSyncCount, 0);
  EXPECT_EQ(engine->app().targetFrameRate, 40);
  EXPECT_TRUE(engine->app().screenNeverSleeps);
  // Opening the menu does not count as claiming: the flag stays 0, and the next start repeats the
  // defaults.
  EXPECT_EQ(profile.getInt("init"), 0);
}

TEST_F(Menu, DefaultsComeBackUntilTheGiftIsClaimed) {
  open();
  // Plays some progress between two starts. The second open() must throw it away, since the gift
  // is still unclaimed.
  profile.setInt("nextmission", 7);
  profile.setInt("quality", 3);
  profile.setFloat("sensitivity", 2.0f);
  open();
  EXPECT_EQ(profile.getInt("nextmission"), 1);
  EXPECT_EQ(profile.getInt("currentmission"), 1);
  EXPECT_EQ(profile.getInt("quality"), 1);
  EXPECT_FLOAT_EQ(profile.getFloat("sensitivity"), 5.0f);
  EXPECT_TRUE(comp<platform::AnimatedPanel>("/Welcome").visible());
}

TEST_F(Menu, TheGiftSetsTheBalancesExactly) {
  // One balance lies above the gift and one below it. Ending at 500 and 5 shows that the amounts
  // are set, not added: adding would give 90500 and 8.
  profile.setInt("cash", 90000);
  profile.setInt("gold", 3);
  open();
  menu().claimRewardFunction();
  EXPECT_EQ(profile.getInt("cash"), 500);
  EXPECT_EQ(profile.getInt("gold"), 5);
  EXPECT_EQ(profile.getInt("init"), 1);
  EXPECT_TRUE(comp<platform::AnimatedPanel>("/Reward").visible());
  EXPECT_EQ(comp<platform::Image>("/Reward/Picture").sprite, "gift");
  EXPECT_EQ(text("/Reward/Words"), "500 CASH, 5 GOLD");
  EXPECT_EQ(text("/Reward/Title"), "WELCOME GIFT");
  EXPECT_FALSE(comp<platform::AnimatedPanel>("/Welcome").visible());
  // The stored balances are checked at once, the shown ones only after twenty frames, so the texts
  // may take a while to catch up.
  frames(20);
  EXPECT_EQ(text("/Main/Cash"), "500");
  EXPECT_EQ(text("/Main/Gold"), "5");
}

TEST_F(Menu, AfterTheGiftTheMenuKeepsTheSettingsAndShowsTheBanner) {
  claimed();
  profile.setInt("quality", 2);
  profile.setFloat("sensitivity", 2.5f);
  profile.setFloat("volume", 0.3f);
  profile.setInt("nextmission", 7);
  open();
  EXPECT_FALSE(active("/Welcome"));
  EXPECT_TRUE(banner());
  EXPECT_EQ(MainMenu::qualityLevel, 2);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 2.5f);
  EXPECT_NEAR(audio.masterVolume, 0.3f, 1e-6f);
  // The start copies the next mission into the current one, as long as it lies within the chapter.
  EXPECT_EQ(profile.getInt("currentmission"), 7);
  EXPECT_EQ(text("/Main/Card/Number"), "7/30");
}

TEST_F(Menu, AFinishedChapterStartsOverWithoutTouchingTheCurrentMission) {
  claimed();
  // The chapter has 30 missions, so 31 means that the last one is done. The next mission wraps to
  // 1, but the current one must stay 30 instead of following it as it does in an ordinary start.
  profile.setInt("nextmission", 31);
  profile.setInt("currentmission", 30);
  open();
  EXPECT_EQ(profile.getInt("nextmission"), 1);
  EXPECT_EQ(profile.getInt("currentmission"), 30);
  EXPECT_EQ(text("/Main/Card/Title"), "LAST CALL");
}

TEST_F(Menu, ComingBackWithNextOpensTheBoard) {
  struct Case {
    bool gift;
    bool bannerAfterStart;  // the gift's banner comes back in the same start
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gift);
    profile.setInt("init", c.gift ? 1 : 0);
    // Set again in each pass, because the start sequence clears the flag once it has used it.
    game::General::nextBool = true;
    open();
    EXPECT_FALSE(active("/Main"));
    EXPECT_TRUE(active("/Levels"));
    EXPECT_FALSE(game::General::nextBool);
    EXPECT_EQ(banner(), c.bannerAfterStart);
  }
}

TEST_F(Menu, TheCardFollowsTheNextMission) {
  claimed();
  // The bar grows by 0.034 a mission from zero: mission 11 gives 10 * 0.034 = 0.34 and mission 29
  // gives 28 * 0.034 = 0.952. Mission 30 would come to 0.986 by that rule, but is expected to fill
  // the bar completely.
  struct Case {
    int n;
    const char* title;
    const char* number;
    const char* objective;
    float bar;
  } cases[] = {
      {1, "LAST CALL", "1/30", "Kill the <color=orange>Terrorist</color>", 0.0f},
      {11, "BOMB", "11/30", "Kill The <color=orange>Terrorist</color>", 0.34f},
      {19, "DRUG DEAL", "19/30", "Kill The <color=orange>Dealer & Guard</color>", 0.612f},
      {29, "BOMB AND SNIPERS", "29/30", "Kill The <color=orange>Guards</color>", 0.952f},
      {30, "THE BOSS", "30/30", "Kill The <color=orange>Boss & His Guards</color>", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    profile.setInt("nextmission", c.n);
    // A full start for each case, because the start may still correct the stored mission before
    // the card is filled.
    open();
    EXPECT_EQ(text("/Main/Card/Title"), c.title);
    EXPECT_EQ(text("/Main/Card/Number"), c.number);
    EXPECT_EQ(text("/Main/Card/Objective"), c.objective);
    EXPECT_EQ(text("/Main/Card/Cash"), "500");
    EXPECT_EQ(text("/Main/Card/Gold"), "50");
    EXPECT_NEAR(comp<platform::Image>("/Main/Card/Bar").fillAmount, c.bar, 1e-5f);
  }
  // A value outside the chapter leaves the card as it was.
  profile.setInt("nextmission", 0);
  // Only a frame here, not open(): a reload would build new, empty texts, and there would be no
  // earlier card left to keep.
  frames(1);
  EXPECT_EQ(text("/Main/Card/Title"), "THE BOSS");
}

TEST_F(Menu, TheGetEnergyButtonWorksOnlyBelowFull) {
  claimed();
  open();
  // 10 is full. 9 and 10 pin the boundary, and 11 shows that a store above full also leaves the
  // button off.
  for (int energy : {10, 9, 0, 11}) {
    profile.setInt("energy", energy);
    frames(1);
    EXPECT_EQ(comp<platform::Button>("/Main/GetEnergy").interactable, energy < 10) << energy;
  }
}

TEST_F(Menu, QualityIsAppliedEveryFrameWithOneMarker) {
  claimed();
  open();
  // The three choices are not passed on as they are: they map to platform levels 0, 2 and 4.
  struct Case {
    int chosen, platformLevel;
  } cases[] = {{1, 0}, {2, 2}, {3, 4}};
  for (const Case& c : cases) {
    // Sets the static value directly, without a button or the profile, so the change can only
    // reach the platform through the frame step.
    MainMenu::qualityLevel = c.chosen;
    frames(1);
    EXPECT_EQ(engine->app().qualityLevel, c.platformLevel) << c.chosen;
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(marker(m), m == c.chosen) << c.chosen << " marker " << m;
  }
  // An unknown choice leaves the platform and the markers alone.
  MainMenu::qualityLevel = 0;
  frames(1);
  // Level 4 and the third marker are left over from the last case above, so this check depends on
  // the order of the cases.
  EXPECT_EQ(engine->app().qualityLevel, 4);
  EXPECT_TRUE(marker(3));
}

TEST_F(Menu, StoredQualityZeroLeavesThePlatformAlone) {
  claimed();
  // Level 3 is one that none of the three choices maps to, so any write by the menu would show.
  // The markers likewise stay as the scene loaded them, all enabled.
  engine->app().qualityLevel = 3;
  profile.setInt("quality", 0);
  open();
  EXPECT_EQ(engine->app().qualityLevel, 3);
  for (int m = 1; m <= 3; ++m) EXPECT_TRUE(marker(m));
}

TEST_F(Menu, QualityButtonsStoreTheirChoice) {
  claimed();
  open();
  // The choice goes into both the profile and the static value straight away, with no frame in
  // between.
  menu().HighQuality();
  EXPECT_EQ(profile.getInt("quality"), 3);
  EXPECT_EQ(MainMenu::qualityLevel, 3);
  menu().MediumQuality();
  EXPECT_EQ(profile.getInt("quality"), 2);
  menu().LowQuality();
  EXPECT_EQ(MainMenu::qualityLevel, 1);
}

TEST_F(Menu, TheSlidersOverrideTheStepButtonsOnTheNextFrame) {
  claimed();
  profile.setFloat("sensitivity", 2.0f);
  profile.setFloat("volume", 0.5f);
  open();
  // The step buttons change the live values but not the sliders, which still stand at the stored
  // 2.0 and 0.5. The next frame copies the sliders back over them, so 2.5 returns to 2.0 and 0.6
  // to 0.5.
  menu().SensitivityUp();
  menu().IncreaseVolume();
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 2.5f);
  EXPECT_NEAR(audio.masterVolume, 0.6f, 1e-6f);
  frames(1);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 2.0f);
  EXPECT_NEAR(audio.masterVolume, 0.5f, 1e-6f);

  // Moving the slider itself does last: one frame carries its value to both the live setting and
  // the profile.
  slider("Sensitivity").slide(3.5f);
  slider("Volume").slide(0.25f);
  frames(1);
  EXPECT_FLOAT_EQ(MainMenu::sensitivity, 3.5f);
  EXPECT_FLOAT_EQ(profile.getFloat("sensitivity"), 3.5f);
  EXPECT_FLOAT_EQ(audio.masterVolume, 0.25f);
  EXPECT_FLOAT_EQ(profile.getFloat("volume"), 0.25f);
}

TEST_F(Menu, StepButtonsStopAtTheirBounds) {
  claimed();
  open();
  // The buttons step by 0.5 and stay between 0.5 and 4, although the slider reaches 10. Each bound
  // is tried twice, once standing on it and once a single step away.
  struct Case {
    float before;
    bool up;
    float after;
  } cases[] = {{4.0f, true, 4.0f}, {3.5f, true, 4.0f}, {0.5f, false, 0.5f}, {1.0f, false, 0.5f}};
  for (const Case& c : cases) {
    MainMenu::sensitivity = c.before;
    // No frame may run between setting the value, pressing and checking, because the slider would
    // then overwrite the result.
    c.up ? menu().SensitivityUp() : menu().SensitivityDown();
    EXPECT_FLOAT_EQ(MainMenu::sensitivity, c.after) << c.before << (c.up ? " up" : " down");
  }
  // Set through the audio service and not the slider, for the same reason: the value has to
  // survive only until the button is pressed.
  audio.setMasterVolume(1.0f);
  menu().IncreaseVolume();
  EXPECT_FLOAT_EQ(audio.masterVolume, 1.0f);
  audio.setMasterVolume(0.0f);
  menu().DecreaseVolume();
  EXPECT_FLOAT_EQ(audio.masterVolume, 0.0f);
}

TEST_F(Menu, TheInternetCheckAsksTheConfiguredPageOnce) {
  claimed();
  for (bool online : {true, false}) {
    SCOPED_TRACE(online);
    web.online = online;
    web.urls.clear();
    // Starts from the opposite of the expected answer, so that the status has to change for the
    // test to pass, online and offline alike.
    MainMenu::connectionStatus = !online;
    open();
    EXPECT_EQ(MainMenu::connectionStatus, !online);  // unchanged until the answer
    frames(5);
    EXPECT_EQ(MainMenu::connectionStatus, online);
    // One start makes one request, and the frames that follow do not ask again.
    ASSERT_EQ(web.urls.size(), 1u);
    EXPECT_EQ(web.urls[0], "http://check.test/ping");
    EXPECT_LE(web.timeouts[0], 5000);
  }
}

TEST_F(Menu, ASilentServerDoesNotHoldTheMenu) {
  claimed();
  web.slow = true;
  MainMenu::connectionStatus = false;
  {
    // While the test holds this lock the answer cannot arrive. The inner block ends before the
    // waiting loop, because the loop could not see an answer with the lock still held.
    std::unique_lock silent(web.gate);
    open();
    const uint64_t before = engine->time().frameCount;
    frames(10);  // would block here if the check ran on the frame thread
    EXPECT_EQ(engine->time().frameCount, before + 10);
    EXPECT_FALSE(MainMenu::connectionStatus);
  }
  // The answer arrives beside the frames; the menu takes it on a later frame.
  for (int i = 0; i < 100000 && !MainMenu::connectionStatus; ++i) {
    // Lets the thread with the answer run, then gives the menu a frame to take it. The loop is
    // bounded, so a lost answer fails the check below instead of hanging the run.
    std::this_thread::yield();
    frames(1);
  }
  EXPECT_TRUE(MainMenu::connectionStatus);
  // Read only once the answer has been taken. A slow reply must not have caused a second request.
  EXPECT_EQ(web.urls.size(), 1u);
}

TEST_F(Menu, StoreLinksNeedAConnection) {
  claimed();
  // Each handler is tried online and offline. Offline, all of them open nothing and show the
  // no-internet panel, but only RateUsFunction and MoreFunction also take the banner down.
  struct Case {
    void (MainMenu::*handler)();
    bool online;
    const char* opened;  // nullptr: nothing opened
    bool noInternet, bannerGone;
  } cases[] = {
      {&MainMenu::RateUsFunction, true, "https://store.test/game", false, false},
      {&MainMenu::RateUsFunction, false, nullptr, true, true},
      {&MainMenu::MoreFunction, true, nullptr, false, false},
      {&MainMenu::MoreFunction, false, nullptr, true, true},
      {&MainMenu::PrivacyButton, true, nullptr, false, false},
      {&MainMenu::PrivacyButton, false, nullptr, true, false},
      {&MainMenu::Quorvath, true, "https://store.test/quorvath", false, false},
      {&MainMenu::Quorvath, false, nullptr, true, false},
      {&MainMenu::OsprethAd, true, "https://store.test/ospreth", false, false},
      {&MainMenu::OsprethAd, false, nullptr, true, false},
      {&MainMenu::Vantlow, true, "https://store.test/vantlow", false, false},
      {&MainMenu::Vantlow, false, nullptr, true, false},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // Set after open(), and no frame runs inside the loop, so the answer of the start's own
    // internet check cannot replace it.
    MainMenu::connectionStatus = c.online;
    // Puts the shared scene back to a known state: banner up and the no-internet panel closed,
    // whatever the case before left behind. Without it an offline case would spoil the online one
    // after it.
    menu().ShowBanner();
    menu().OkButton();
    // Drops calls recorded before the handler runs, so that the count below belongs to the handler
    // alone.
    os.drain();
    (menu().*c.handler)();
    const std::vector<std::string> calls = os.drain();
    if (c.opened) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_NE(calls[0].find(c.opened), std::string::npos) << calls[0];
    } else {
      EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(active("/NoInternet"), c.noInternet);
    EXPECT_EQ(banner(), !c.bannerGone);
  }
}

TEST_F(Menu, ArmoryAndBarracksSetTheTargetAndShowTheOverlay) {
  claimed();
  struct Case {
    void (MainMenu::*handler)();
    int scene;
  } cases[] = {{&MainMenu::ArmoryFunction, 1}, {&MainMenu::BarracksFunction, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Reopened in each pass, because the pass before has ended in another scene where the menu
    // object no longer exists.
    open();
    (menu().*c.handler)();
    EXPECT_EQ(MainMenu::leveltoload, c.scene);
    EXPECT_TRUE(active("/Loading"));
    frames(1);
    EXPECT_EQ(scene().index(), 0);  // still loading
    frames(3);
    EXPECT_EQ(scene().index(), c.scene);
  }
}

TEST_F(Menu, SmallHandlers) {
  claimed();
  open();
  menu().PlayFunction();
  EXPECT_FALSE(active("/Main"));
  EXPECT_TRUE(active("/Levels"));
  menu().Backbutton();
  EXPECT_TRUE(comp<platform::AnimatedPanel>("/Exit").visible());
  // The back button only asks. Quitting is requested by the confirmation and must not have
  // happened before it.
  EXPECT_FALSE(engine->app().quitRequested);
  menu().QuitYesbutton();
  EXPECT_TRUE(engine->app().quitRequested);
  menu().GetInput("Rook");
  EXPECT_EQ(profile.getString("name"), "Rook");
  menu().PlayButtonSound();
  EXPECT_TRUE(comp<platform::AudioSource>("/Menu").isPlaying());
  // Hidden first, so that the size and anchor read below come from the banner put up by
  // ShowBanner.
  menu().HideBanner();
  EXPECT_FALSE(banner());
  menu().ShowBanner();
  ASSERT_TRUE(adverts.banner("defaultBanner").has_value());
  EXPECT_EQ(adverts.banner("defaultBanner")->size, "medium-rectangle");
  EXPECT_EQ(adverts.banner("defaultBanner")->anchor, "middle-right");
}

TEST_F(Menu, EnergyIsSoldOneUnitAtATime) {
  claimed();
  open();
  // A unit costs 1500 cash (2000 to 500) or 200 gold (1000 to 800). Cash lifts energy only as far
  // as 9, while gold can buy the tenth unit. A refused purchase leaves energy and both balances
  // untouched.
  struct Case {
    void (MainMenu::*handler)();
    int energy, energyAfter, cashAfter, goldAfter;
  } cases[] = {
      {&MainMenu::EnergyOnCash, 8, 9, 500, 1000},
      {&MainMenu::EnergyOnCash, 9, 9, 2000, 1000},
      {&MainMenu::EnergyOnGold, 9, 10, 2000, 800},
      {&MainMenu::EnergyOnGold, 10, 10, 2000, 1000},
  };
  for (const Case& c : cases) {
    // Both balances are refilled for each case, so every row can be read by itself and a refusal
    // is due to the energy, not to a lack of money.
    profile.setInt("cash", 2000);
    profile.setInt("gold", 1000);
    profile.setInt("energy", c.energy);
    (menu().*c.handler)();
    EXPECT_EQ(profile.getInt("energy"), c.energyAfter);
    EXPECT_EQ(profile.getInt("cash"), c.cashAfter);
    EXPECT_EQ(profile.getInt("gold"), c.goldAfter);
  }
}

TEST_F(Menu, TheLevelStepRunsOnTheMenuToo) {
  claimed();
  profile.setInt("xplevel", 1);
  // Going from level 1 to 2 uses up 20 points, and the 30 left over are kept instead of being
  // reset. This happens during the start and its first frame, without a mission being played.
  profile.setInt("xp", 50);
  open();
  EXPECT_EQ(profile.getInt("xplevel"), 2);
  EXPECT_EQ(profile.getInt("xp"), 30);
  EXPECT_EQ(text("/Main/Level"), "Level 2");
}

}  // namespace
