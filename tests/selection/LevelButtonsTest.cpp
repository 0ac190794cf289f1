// The direct level buttons: any of the first fifteen missions starts at
// once, with no lock and no energy, through the hand-over scene.
#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "selection/TemporaryLevelScript.h"

using menutest::MenuTest;

namespace {

// Calls three of the TemporaryLevelScript level methods on a scene with just that component, then
// checks the stored mission, the scene asked for and the scene reached.
class LevelButtons : public MenuTest {};

TEST_F(LevelButtons, EachButtonStartsItsMissionWithoutLockOrEnergy) {
  struct Case {
    // A pointer to the button's method, so one loop can press a different button in each round.
    void (game::TemporaryLevelScript::*button)();
    int mission;
  };
  const Case cases[] = {{&game::TemporaryLevelScript::Level1, 1},
                        {&game::TemporaryLevelScript::Level8, 8},
                        {&game::TemporaryLevelScript::Level15, 15}};
  for (const Case& c : cases) {
    profile.deleteAll();
    profile.setInt("energy", 0);
    // Missions 8 and 15 lie beyond this value, so the cases show that progress neither blocks a
    // start nor is changed by one.
    profile.setInt("nextmission", 4);
    game::MainMenu::leveltoload = 0;
    load(R"({"objects": [{"name": "Buttons", "components": [{"type": "TemporaryLevelScript"}]}]})", 0, "MainMenu");
    frames(1);
    (comp<game::TemporaryLevelScript>("/Buttons").*c.button)();
    EXPECT_EQ(profile.getInt("currentmission"), c.mission);
    // The final target, not the next scene: the hand-over scene checked below comes first.
    EXPECT_EQ(game::MainMenu::leveltoload, 2);
    EXPECT_EQ(profile.getInt("energy"), 0);
    EXPECT_EQ(profile.getInt("nextmission"), 4);
    EXPECT_FALSE(profile.hasKey("mission" + std::to_string(c.mission)));
    // The change of scene takes effect in the following frame.
    frames(1);
    EXPECT_EQ(engine->scene()->index(), 1) << c.mission;
  }
}

}  // namespace
