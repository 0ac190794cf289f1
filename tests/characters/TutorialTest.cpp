// The first mission's four hint panels, switched by the controls' calls and
// by the aiming ray's progress counter, on the real frame loop.
#include <gtest/gtest.h>

#include <string>

#include "characters/TutorialScript.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace {

using game::TutorialScript;

struct Tutorial : ::testing::Test {
  std::unique_ptr<platform::ProfileStore> profile = platform::ProfileStore::inMemory();
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};

  Tutorial() {
    platform::StaticRegistry::instance().resetAll();
    engine.services().profile = profile.get();
  }
  ~Tutorial() override { platform::StaticRegistry::instance().resetAll(); }

  // The root panel starts hidden, so its showing is the script's doing; the
  // scene opens on the drag hint.
  void load(int mission) {
    profile->setInt("currentmission", mission);
    engine.loadSceneFromJson("tutorial", R"({"objects": [
      {"name": "Script", "components": [{"type": "TutorialScript", "tutorial": "/Tutorial",
        "draggingUi": "/Tutorial/Drag", "zoomUi": "/Tutorial/Zoom", "AimUi": "/Tutorial/Aim", "shootUi": "/Tutorial/Shoot"}]},
      {"name": "Tutorial", "active": false, "children": [
        {"name": "Drag"}, {"name": "Zoom", "active": false}, {"name": "Aim", "active": false},
        {"name": "Shoot", "active": false}]}]})");
    engine.frame();
  }
  TutorialScript& script() { return *engine.scene()->find("/Script")->getComponent<TutorialScript>(); }
  bool shown(const char* path) { return engine.scene()->find(path)->activeSelf(); }
  // Which of the four hints are up, as "D Z A S" letters or dashes.
  std::string hints() {
    std::string s;
    s += shown("/Tutorial/Drag") ? 'D' : '-';
    s += shown("/Tutorial/Zoom") ? 'Z' : '-';
    s += shown("/Tutorial/Aim") ? 'A' : '-';
    s += shown("/Tutorial/Shoot") ? 'S' : '-';
    return s;
  }
  void seconds(float s) { engine.frames(static_cast<int>(s * 40.0f + 0.5f)); }
};

TEST_F(Tutorial, WalksThroughTheFourHintsWithTheirDelays) {
  TutorialScript::aimed = 3;  // left over from an earlier mission
  load(1);
  EXPECT_TRUE(shown("/Tutorial"));
  EXPECT_EQ(TutorialScript::aimed, 0);
  EXPECT_EQ(hints(), "D---");

  script().DraggingStop();
  EXPECT_EQ(hints(), "-Z--");

  script().ZoomingStop();
  seconds(0.225f);
  EXPECT_EQ(hints(), "-Z--");
  EXPECT_EQ(TutorialScript::aimed, 0);
  seconds(0.025f);
  EXPECT_EQ(hints(), "--A-");
  EXPECT_EQ(TutorialScript::aimed, 1);

  seconds(2.0f);  // nothing under the crosshair yet
  EXPECT_EQ(hints(), "--A-");

  TutorialScript::aimed = 3;  // the ray sees a target
  engine.frame();
  seconds(0.975f);
  EXPECT_EQ(hints(), "--A-");
  seconds(0.025f);
  EXPECT_EQ(hints(), "---S");

  script().ShootingStop();
  EXPECT_EQ(hints(), "----");
  EXPECT_FALSE(shown("/Tutorial"));
}

TEST_F(Tutorial, CrosshairAlreadyOnATargetFollowsTheZoomStepAtOnce) {
  load(1);
  script().DraggingStop();
  script().ZoomingStop();
  // The ray reports the target on every physics step, as it would in mission 1.
  for (int i = 0; i < 10; ++i) {
    TutorialScript::aimed = 3;
    engine.frame();
  }
  EXPECT_EQ(hints(), "--A-");
  EXPECT_EQ(TutorialScript::aimed, 1) << "briefly 1 after the zoom step";
  TutorialScript::aimed = 3;
  engine.frame();
  seconds(1.0f);
  EXPECT_EQ(hints(), "---S");
}

TEST_F(Tutorial, OutsideTheFirstMissionOnlyTheOpeningHappens) {
  load(2);
  EXPECT_TRUE(shown("/Tutorial"));
  EXPECT_EQ(TutorialScript::aimed, 0);
  script().DraggingStop();
  EXPECT_EQ(hints(), "D---");

  // Even with the zoom and aim hints up, the steps do nothing here.
  engine.scene()->find("/Tutorial/Zoom")->setActive(true);
  engine.scene()->find("/Tutorial/Aim")->setActive(true);
  script().ZoomingStop();
  TutorialScript::aimed = 3;
  seconds(2.0f);
  EXPECT_EQ(hints(), "DZA-");
  EXPECT_EQ(TutorialScript::aimed, 3);
  EXPECT_EQ(script().type().field("fuck")->show(script()), "true") << "the aim step was taken, without effect";

  script().ShootingStop();
  EXPECT_TRUE(shown("/Tutorial"));
}

TEST_F(Tutorial, ZoomingWithoutTheZoomHintDoesNothing) {
  load(1);
  script().ZoomingStop();
  seconds(1.0f);
  EXPECT_EQ(hints(), "D---");
  EXPECT_EQ(TutorialScript::aimed, 0);
}

TEST_F(Tutorial, ShootingClosesTheTutorialAtAnyStep) {
  struct Case {
    const char* step;
    int drags, zooms;
    const char* hintsLeft;  // the shoot hint goes, the others stay under the closed root
  } cases[] = {
      {"at the drag hint", 0, 0, "D---"},
      {"at the zoom hint", 1, 0, "-Z--"},
      {"at the aim hint", 1, 1, "--A-"},
  };
  for (const Case& c : cases) {
    load(1);
    for (int i = 0; i < c.drags; ++i) script().DraggingStop();
    for (int i = 0; i < c.zooms; ++i) {
      script().ZoomingStop();
      seconds(0.5f);
    }
    script().ShootingStop();
    EXPECT_FALSE(shown("/Tutorial")) << c.step;
    EXPECT_EQ(hints(), c.hintsLeft) << c.step;
  }
}

TEST_F(Tutorial, AimStepFiresOncePerScene) {
  load(1);
  script().DraggingStop();
  script().ZoomingStop();
  seconds(0.5f);
  TutorialScript::aimed = 3;
  seconds(1.5f);
  ASSERT_EQ(hints(), "---S");

  // The aim hint brought back by hand does not lead to the shoot hint again.
  engine.scene()->find("/Tutorial/Shoot")->setActive(false);
  engine.scene()->find("/Tutorial/Aim")->setActive(true);
  seconds(3.0f);
  EXPECT_EQ(hints(), "--A-");

  // A new play of the mission runs the tutorial again.
  load(1);
  script().DraggingStop();
  script().ZoomingStop();
  seconds(0.5f);
  TutorialScript::aimed = 3;
  seconds(1.5f);
  EXPECT_EQ(hints(), "---S");
}

TEST_F(Tutorial, DraggingAgainAfterTheZoomStepBringsTheZoomHintBack) {
  load(1);
  script().DraggingStop();
  script().ZoomingStop();
  seconds(0.5f);
  script().DraggingStop();
  EXPECT_EQ(hints(), "-ZA-");
}

}  // namespace
