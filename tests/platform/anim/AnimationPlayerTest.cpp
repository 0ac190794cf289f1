// The animation player: which clip plays, for how long, what a cross-fade
// reports to the renderer, and that unknown names change nothing.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/reflect/LoadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

using platform::AnimationPlayer;

namespace {

// Quarter-second frames add up exactly, so clip ends fall on a frame.
constexpr float kStep = 0.25f;

// The Rifle carries three clips: idle loops over 2 s, while shoot (0.5 s) and reload (1.5 s) play
// once. anim is a plain pointer into the loaded scene, so it has to be looked up again after a
// load that replaces the scene, which loadWith does.
struct Animations : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Only", "only.json"}})};
  AnimationPlayer* anim = nullptr;
  void SetUp() override { loadWith(""); }
  // extra is pasted in behind the clips array, still inside the component's braces, so text that
  // adds a field has to start with a comma.
  void loadWith(const std::string& extra) {
    engine.loadSceneFromJson("test", R"({"objects": [{"name": "Rifle", "components": [{"type": "Animation",
      "clips": [{"name": "idle", "length": 2, "loop": true}, {"name": "shoot", "length": 0.5},
                {"name": "reload", "length": 1.5}] )" + extra + "}]}]}");
    anim = engine.scene()->find("/Rifle")->getComponent<AnimationPlayer>();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kStep);
  }
};

TEST_F(Animations, AClipThatDoesNotLoopStopsAtItsEnd) {
  anim->play("reload");
  // Five frames make 1.25 s, one frame short of the end. The sixth lands on exactly 1.5 s, so
  // reaching the length already counts as finished.
  run(5);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.25f / 1.5f);
  run(1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(anim->isPlaying("reload"));
  EXPECT_EQ(anim->current(), "reload");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);  // holds its last pose
  anim->play("reload");                        // a finished clip starts over
  EXPECT_TRUE(anim->isPlaying("reload"));
  EXPECT_FLOAT_EQ(anim->time(), 0);
}

TEST_F(Animations, ALoopingClipWrapsAndScaledTimeDrivesIt) {
  anim->play("idle");
  run(9);  // 2.25 s
  EXPECT_TRUE(anim->isPlaying("idle"));
  // Wrapping keeps the remainder: 2.25 s minus the 2 s length leaves 0.25 s, not a restart from
  // zero.
  EXPECT_FLOAT_EQ(anim->time(), 0.25f);
  engine.time().timeScale = 0;
  run(10);
  EXPECT_FLOAT_EQ(anim->time(), 0.25f);
  engine.time().timeScale = 0.5f;
  // Two frames at half speed add 2 × 0.25 × 0.5 = 0.25 s, which takes the clip from 0.25 to 0.5.
  run(2);
  EXPECT_FLOAT_EQ(anim->time(), 0.5f);
}

TEST_F(Animations, AskingForThePlayingClipLeavesItPlaying) {
  anim->crossFade("idle", 0.25f);
  run(3);
  for (int i = 0; i < 4; ++i) {  // asked again every frame, as characters do
    anim->crossFade("idle", 0.25f);
    anim->play("idle");
    run(1);
  }
  // Seven frames ran in all, 7 × 0.25 = 1.75 s. A restart by one of the repeated calls would show
  // up as a smaller time, and a second start as another history entry.
  EXPECT_FLOAT_EQ(anim->time(), 1.75f);
  EXPECT_EQ(anim->history(), std::vector<std::string>{"idle"});
}

TEST_F(Animations, CrossFadeBlendsFromTheClipThatPlayed) {
  anim->play("idle");
  run(2);
  anim->crossFade("reload", 1.0f);
  EXPECT_EQ(anim->current(), "reload");
  EXPECT_EQ(anim->previous(), "idle");
  EXPECT_FLOAT_EQ(anim->weight(), 0);
  EXPECT_TRUE(anim->isPlaying("idle"));  // still fading out
  // Half of the 1 s fade passes, so the weight is 0.5. idle was at 0.5 s when the fade began and
  // reaches 1.0 s.
  run(2);
  EXPECT_FLOAT_EQ(anim->weight(), 0.5f);
  EXPECT_FLOAT_EQ(anim->previousTime(), 1.0f);  // the old clip keeps moving while it fades
  // The fourth frame completes the fade, and at full weight the old clip is dropped.
  run(2);
  EXPECT_FLOAT_EQ(anim->weight(), 1);
  EXPECT_TRUE(anim->previous().empty());
  EXPECT_FALSE(anim->isPlaying("idle"));
  // Nothing to fade from: the clip simply starts.
  anim->stop();
  // reload is only 1 s into its 1.5 s here, so without the stop it would still be there to fade
  // from.
  anim->crossFade("shoot");
  EXPECT_TRUE(anim->previous().empty());
  EXPECT_FLOAT_EQ(anim->weight(), 1);
  // play() cuts a fade short.
  anim->crossFade("idle", 1.0f);
  anim->play("reload");
  EXPECT_TRUE(anim->previous().empty());
}

TEST_F(Animations, UnknownClipsAreIgnoredAndCounted) {
  anim->play("shoot");
  anim->play("Idle");  // wrong case: a different name
  anim->crossFade("dance");
  EXPECT_EQ(anim->current(), "shoot");
  EXPECT_TRUE(anim->isPlaying("shoot"));
  // play and crossFade share one counter, and neither miss disturbs the clip that is running or
  // enters the history.
  EXPECT_EQ(anim->misses(), 2);
  EXPECT_EQ(anim->history(), std::vector<std::string>{"shoot"});
}

TEST_F(Animations, StopEndsAndRewinds) {
  anim->play("idle");
  run(3);
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->time(), 0);
  // idle had reached 0.75 s before the stop. Further frames must not move a stopped clip away from
  // zero.
  run(2);
  EXPECT_FLOAT_EQ(anim->time(), 0);
}

TEST_F(Animations, TheAutomaticClipPlaysWheneverSwitchedOnIdle) {
  // This second load replaces the scene from SetUp, and idle runs without a call to play.
  loadWith(R"(, "playAutomatically": "idle")");
  EXPECT_TRUE(anim->isPlaying("idle"));
  anim->play("shoot");
  run(2);  // shoot ended
  // shoot lasts 0.5 s and is over after two frames, so nothing is playing when the object goes off
  // and on again.
  anim->object().setActive(false);
  anim->object().setActive(true);
  EXPECT_TRUE(anim->isPlaying("idle"));
}

TEST_F(Animations, HistoryKeepsTheLatestPlays) {
  // The names alternate so that each play asks for a different clip than the running one; asking
  // for the same clip again would add no entry. Even indices play reload, and the three oldest
  // entries fall out.
  for (size_t i = 0; i < AnimationPlayer::kHistoryLength + 3; ++i) anim->play(i % 2 ? "shoot" : "reload");
  ASSERT_EQ(anim->history().size(), AnimationPlayer::kHistoryLength);
  EXPECT_EQ(anim->history().back(), "reload");  // the last of 35 plays, index 34
}

TEST_F(Animations, BrokenClipListsAreRefusedAtLoad) {
  // In order: a missing name, a negative length, a misspelt key, a loop flag that is not a
  // boolean, and an entry that is not an object.
  const char* broken[] = {
      R"([{"length": 1}])",
      R"([{"name": "walk", "length": -1}])",
      R"([{"name": "walk", "loops": true}])",
      R"([{"name": "walk", "loop": "yes"}])",
      R"(["walk"])",
  };
  for (const char* clips : broken) {
    EXPECT_THROW(engine.loadSceneFromJson("bad", std::string(R"({"objects": [{"name": "A", "components": [
                   {"type": "Animation", "clips": )") + clips + "}]}]}"),
                 platform::LoadError)
        << clips;
  }
  // A refused load throws without giving up the scene that was already there.
  EXPECT_NE(engine.scene()->find("/Rifle"), nullptr);
}

TEST_F(Animations, TheConsoleFormReadsBack) {
  const platform::FieldInfo* f = anim->type().field("clips");
  // Each clip is written as name:length, with :loop added only for a looping one.
  EXPECT_EQ(f->show(*anim), "[idle:2:loop, shoot:0.5, reload:1.5]");
  // parse needs a context for looking up objects and templates. Clip text refers to neither, so
  // both lookups can return null.
  struct NoObjects : platform::LoadContext {
    platform::SceneObject* findObject(std::string_view) const override { return nullptr; }
    const platform::Template* findTemplate(std::string_view) const override { return nullptr; }
  } ctx;
  // Parsing replaces the whole list, so three clips become two. die gives no length and gets the
  // default of 1 s.
  f->parse(*anim, "[walk:1.2:loop, die]", ctx);
  ASSERT_EQ(anim->clips.size(), 2u);
  EXPECT_TRUE(anim->clips[0].loop);
  EXPECT_FLOAT_EQ(anim->clips[0].length, 1.2f);
  EXPECT_FLOAT_EQ(anim->clips[1].length, 1.0f);
  EXPECT_THROW(f->parse(*anim, "[walk:fast]", ctx), platform::LoadError);
}

}  // namespace
