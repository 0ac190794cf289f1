// Animated panels: show and hide run their progress in unscaled time and
// switch the object on at the start and off at the end.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"

using platform::AnimatedPanel;

namespace {

struct Panels : ::testing::Test, widgettest::WidgetEngine {
  AnimatedPanel* panel = nullptr;
  void loadPanel(bool active, const char* parentActive = "true") {
    load(std::string(R"([{"name": "Root", "active": )") + parentActive + R"(, "children": [
           {"name": "Panel", "active": )" + (active ? "true" : "false") + R"(,
            "components": [{"type": "AnimatedPanel", "duration": 0.25}]}]},
         {"name": "Open", "components": [{"type": "Button", "onClick": [{"target": "/Root/Panel", "operation": "Show"}]}]},
         {"name": "Shut", "components": [{"type": "Button", "onClick": [{"target": "/Root/Panel", "operation": "Hide"}]}]}])");
    panel = get<AnimatedPanel>("/Root/Panel");
    if (!panel) panel = find("/Root/Panel")->getComponent<AnimatedPanel>();
  }
  bool on() const { return panel->object().activeSelf(); }
};

TEST_F(Panels, ShowAndHideAnimateInUnscaledTime) {
  loadPanel(false);
  EXPECT_FALSE(panel->visible());
  engine.time().timeScale = 0;  // menus open over a frozen game
  ASSERT_TRUE(get<platform::Button>("/Open")->press());
  EXPECT_TRUE(on());
  EXPECT_TRUE(panel->visible());
  EXPECT_FLOAT_EQ(panel->progress(), 0);
  engine.frames(5);  // 0.125 s of 0.25
  EXPECT_NEAR(panel->progress(), 0.5f, 1e-5f);
  engine.frames(5);
  EXPECT_FLOAT_EQ(panel->progress(), 1);
  EXPECT_FALSE(panel->animating());

  get<platform::Button>("/Shut")->press();
  EXPECT_FALSE(panel->visible());
  engine.frames(9);
  EXPECT_TRUE(on());  // still fading out
  EXPECT_GT(panel->progress(), 0);
  engine.frame();
  EXPECT_FALSE(on());
  EXPECT_FLOAT_EQ(panel->progress(), 0);
}

TEST_F(Panels, ShowingAgainWhileHidingTurnsBackFromWhereItIs) {
  loadPanel(true);
  EXPECT_TRUE(panel->visible());
  EXPECT_FLOAT_EQ(panel->progress(), 1);  // on screen from the start
  panel->hide();
  engine.frames(4);
  EXPECT_NEAR(panel->progress(), 0.6f, 1e-5f);
  panel->show();
  engine.frames(2);
  EXPECT_NEAR(panel->progress(), 0.8f, 1e-5f);
  engine.frames(20);
  EXPECT_TRUE(on());
  EXPECT_FLOAT_EQ(panel->progress(), 1);
}

TEST_F(Panels, SwitchingTheObjectFromElsewhereShowsOrHidesAtOnce) {
  loadPanel(true);
  panel->object().setActive(false);
  EXPECT_FALSE(panel->visible());
  EXPECT_FLOAT_EQ(panel->progress(), 0);
  panel->object().setActive(true);
  EXPECT_TRUE(panel->visible());
  EXPECT_FLOAT_EQ(panel->progress(), 1);
}

TEST_F(Panels, HidingUnderAnInactiveParentOrWithNoDurationIsImmediate) {
  loadPanel(true, "false");
  panel->hide();
  EXPECT_FALSE(on());

  loadPanel(false);
  panel->duration = 0;
  panel->show();
  EXPECT_FLOAT_EQ(panel->progress(), 1);
  panel->hide();
  EXPECT_FALSE(on());
}

TEST_F(Panels, HidingRightAfterShowingSwitchesOffWhateverTheTiming) {
  // Hidden in the same frame as shown (before any frame drew it), or a few
  // frames into showing: either way the panel ends switched off.
  struct Case {
    const char* what;
    int framesBetween;
    bool offAtOnce;
  } cases[] = {{"same frame", 0, true}, {"one frame in", 1, false}, {"half way", 5, false}};
  for (const Case& c : cases) {
    loadPanel(false);
    panel->show();
    engine.frames(c.framesBetween);
    panel->hide();
    EXPECT_EQ(!on(), c.offAtOnce) << c.what;
    EXPECT_FALSE(panel->visible()) << c.what;
    engine.frames(20);
    EXPECT_FALSE(on()) << c.what;
    EXPECT_FLOAT_EQ(panel->progress(), 0) << c.what;
  }
}

}  // namespace
