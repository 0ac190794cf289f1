// The back key (Escape, controller B and Start, a phone's back key) walked
// over every screen the game has, headless and driven by console lines: on
// each, the key presses the button the table names for it, through the
// button itself (its press count goes up), and a walk that never reaches a
// row of the table fails, so a screen added to the table is walked too.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/GameSession.h"
#include "app/console/Console.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace {

// A fresh game on the build's scenes, a profile in memory, fixed clock and seed.
class Game {
 public:
  Game() {
    platform::StaticRegistry::instance().resetAll();
    session_ = std::make_unique<app::GameSession>(app::SessionOptions{});
    console_ = std::make_unique<app::Console>(*session_, out_, err_);
    EXPECT_TRUE(run("clock \"8/16/2017 2:23:00 PM\"\nseed 1\nonline true"));
    // Runs after the back key's own listener, while the pressed button still
    // exists: a press that loads a scene destroys it by the frame's end.
    engine().onFrameInput([this] {
      if (watched) watchedPresses = watched->presses();
    });
  }
  ::testing::AssertionResult run(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      console_->runLine(line, n);
      if (console_->failures() != 0) return ::testing::AssertionFailure() << line << ": " << err_.str();
    }
    return ::testing::AssertionSuccess();
  }
  platform::Engine& engine() { return session_->engine(); }
  // The button whose press count the next frame records in watchedPresses.
  platform::Button* watched = nullptr;
  int watchedPresses = 0;

 private:
  std::unique_ptr<app::GameSession> session_;
  std::ostringstream out_, err_;
  std::unique_ptr<app::Console> console_;
};

constexpr const char* kReturning = "pref init = 1\npref versioncheck = 1\npref energy = 5\n";
constexpr const char* kNone = "none";

struct Step {
  std::string screen;  // what the player sees
  std::string reach;   // console lines from the screen before
  std::string presses;  // the button the key presses there, or kNone
};

// One walk per scene: each step starts where the one before left off
// (after its key press and a settling second).
struct Walk {
  std::string start;
  std::vector<Step> steps;
};

std::vector<Walk> walks() {
  const std::string mission = "/HudCanvas/Controls/";
  const auto missionSteps = [&](const std::string& load) {
    return Walk{std::string(kReturning) + load + "frames 3\n",
                {{"the HUD", "", mission + "PauseButton"},
                 {"the pause screen", "", "/ScreenCanvas/Pause/Box/ResumeButton"},
                 {"the settings", "press " + mission + "SettingsButton\nframes 20\n", "/ScreenCanvas/Settings/Box/CloseButton"},
                 {"the HUD again", "", mission + "PauseButton"},
                 {"the pause screen again", "", "/ScreenCanvas/Pause/Box/ResumeButton"},
                 {"the bullet camera's flight", "static Raycasting.shoot = true\nframes 3\n",
                  "/Bullet/Round/Overlay/PauseButton"},
                 {"the pause screen over the flight", "", "/ScreenCanvas/Pause/Box/ResumeButton"}}};
  };
  return {
      // A bonus last claimed two days ago waits to be claimed.
      {"pref firstbonus = 1\npref DailyBonus = \"8/14/2017 2:23:00 PM\" text\nframes 1\n",
       {{"the version notice", "", "/Canvas/Version/Box/Continue"},
        {"the welcome gift", "", kNone},
        {"the gift's reward", "press /Canvas/Welcome/Box/Claim\nframes 20\n", "/Canvas/Reward/Box/Ok"},
        {"the home panel", "", "/Canvas/Home/Exit"},
        {"the quit dialog", "", "/Canvas/Exit/Box/No"},
        {"the settings", "press /Canvas/Home/Buttons/Settings\nframes 20\n", "/Canvas/Settings/Box/Close"},
        {"the store", "press /Canvas/Home/Rewards/Store\nframes 20\n", "/Canvas/Store/Close"},
        {"the wheel", "press /Canvas/Home/Rewards/Wheel\nframes 20\n", "/Canvas/Wheel/Close"},
        {"the wheel's prize", "press /Canvas/Home/Rewards/Wheel\nframes 20\npress /Canvas/Wheel/Free\nseconds 15\n",
         "/Canvas/Wheel/Prize/Ok"},
        {"the wheel after its prize", "", "/Canvas/Wheel/Close"},
        {"the daily bonus", "press /Canvas/Home/Rewards/Daily\nframes 20\n", "/Canvas/DailyBonus/Close"},
        {"the daily bonus's reward", "press /Canvas/Home/Rewards/Daily\nframes 20\npress /Canvas/DailyBonus/Claim\nframes 20\n",
         "/Canvas/DailyBonus/Reward/Ok"},
        {"the daily bonus after its reward", "", "/Canvas/DailyBonus/Close"},
        {"the energy shop", "pref energy = 5\nframes 1\npress /Canvas/Home/TopStrip/GetEnergy\nframes 20\n",
         "/Canvas/EnergyShop/Box/Close"},
        {"the no-internet notice", "static MainMenu.connectionStatus = false\npress /Canvas/Home/Links/Rate\nframes 20\n",
         "/Canvas/NoInternet/Box/Ok"},
        {"the mission board", "press /Canvas/Home/Buttons/Play\nframes 20\n", "/Canvas/Board/Back"},
        {"the no-energy dialog",
         "press /Canvas/Home/Buttons/Play\nframes 20\npref energy = 0\npress /Canvas/Board/Start\nframes 20\n",
         "/Canvas/Board/NoEnergy/Box/Close"},
        {"the board after it", "", "/Canvas/Board/Back"},
        {"home again", "", "/Canvas/Home/Exit"},
        {"the quit dialog again", "", "/Canvas/Exit/Box/No"}}},
      {std::string(kReturning) + "static MainMenu.leveltoload = 1\nload Gateway\nframes 3\n",
       {{"the purchase", "press /Catalogue/Canvas/Panel/BuyOpen\nframes 20\n", "/Catalogue/Canvas/Buy/Close"},
        {"the catalogue", "", "/Catalogue/Canvas/Back"}}},
      {std::string(kReturning) + "load Barracks\nframes 3\n",
       {{"a region board", "press /Canvas/MapPanel/TrainYard\nframes 20\n", "/Canvas/Board/Top/MapButton"},
        {"the board's store", "press /Canvas/MapPanel/Ship\nframes 20\npress /Canvas/Board/Top/StoreButton\nframes 20\n",
         "/Canvas/Board/Store/Close"},
        {"the board's energy", "pref energy = 5\npress /Canvas/Board/Top/GetEnergy\nframes 20\n",
         "/Canvas/Board/GetEnergy/Close"},
        {"the board's error", "activate /Canvas/Board/Error true\nframes 2\n", "/Canvas/Board/Error/Ok"},
        {"the board once more", "", "/Canvas/Board/Top/MapButton"},
        {"the armory", "press /Canvas/MapPanel/Armory\nframes 20\n", "/Armory3D/Canvas/Main/Back"},
        // The armory's back leads to the main menu.
        {"the upgrades", "load Barracks\nframes 3\npress /Canvas/MapPanel/Armory\nframes 20\npress /Armory3D/Canvas/Main/Upgrade\nframes 40\n",
         "/Armory3D/Canvas/Main/Upgrades/Back"},
        {"the rifle's close look", "press /Armory3D/Canvas/Main/Inspect\nframes 40\n", "/Armory3D/Canvas/Close"},
        {"the armory's purchase",
         "press /Armory3D/Canvas/Main/List/Entry2\nframes 40\npress /Armory3D/Canvas/Main/Buy\nframes 20\n",
         "/Armory3D/Canvas/BuyPanel/Close"},
        {"the region map", "load Barracks\nframes 3\n", "/Canvas/MapPanel/Menu"}}},
      {std::string(kReturning) + "load Station\nframes 3\n", {{"the train yard's hand-over", "", "/Canvas/Back"}}},
      missionSteps("pref currentmission = 1\nload Mission\n"),
      missionSteps("load StationLevels\n"),
      missionSteps("load ShipLevels\n"),
      missionSteps("load CityLevels\n"),
  };
}

std::string pathOf(const platform::Button* b) { return b ? b->object().path() : kNone; }

TEST(BackKey, PressesTheTablesButtonOnEveryScreen) {
  std::set<std::string> pressed;  // "Scene path"
  for (const Walk& walk : walks()) {
    Game game;
    ASSERT_TRUE(game.run(walk.start));
    for (const Step& step : walk.steps) {
      ASSERT_TRUE(game.run(step.reach)) << step.screen;
      platform::Engine& engine = game.engine();
      const std::string scene = engine.scene()->name();
      platform::Button* target = app::BackKey::target(engine);
      ASSERT_EQ(pathOf(target), step.presses) << "on " << step.screen << " in " << scene;
      const int before = target ? target->presses() : 0;
      game.watched = target;
      game.watchedPresses = before;
      engine.input().pressKey("escape");
      engine.frame();
      game.watched = nullptr;
      if (target) {
        EXPECT_EQ(game.watchedPresses, before + 1) << "on " << step.screen << " the key did not press " << step.presses;
        pressed.insert(scene + " " + step.presses);
      }
      engine.frames(40);
    }
  }
  for (const app::BackKey::Screen& s : app::BackKey::table())
    for (std::string_view path : s.buttons)
      EXPECT_TRUE(pressed.count(std::string(s.scene) + " " + std::string(path)))
          << "the walk never had the back key press " << path << " in " << s.scene;
}

// What the player sees happen: the pause screen comes up with the time
// frozen and goes with it running again; the quit dialog opens and closes.
TEST(BackKey, PausesAndResumesAMissionAndOpensAndClosesTheQuitDialog) {
  Game game;
  ASSERT_TRUE(game.run(std::string(kReturning) + "pref currentmission = 1\nload Mission\nframes 3\n"));
  ASSERT_TRUE(game.run("back\nframes 1\nexpect active /ScreenCanvas/Pause == true\nexpect timescale == 0"));
  ASSERT_TRUE(game.run("frames 20\nback\nframes 1\nexpect active /ScreenCanvas/Pause == false\nexpect timescale == 1"));
  ASSERT_TRUE(game.run("load MainMenu\nframes 3\nexpect back == /Canvas/Home/Exit\nframes 20\n"
                       "expect active /Canvas/Exit == true\nexpect back == /Canvas/Exit/Box/No\nframes 20\n"
                       "expect active /Canvas/Exit == false"));
}

}  // namespace
