// Sound sources keep time and report what they do; the audio system pauses
// them all, keeps the master volume in range and knows the clip lengths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"

using platform::AudioClip;
using platform::AudioEvent;
using platform::AudioSource;
using platform::AudioSystem;
using What = platform::AudioEvent::What;

namespace {

constexpr float kStep = 0.25f;  // exact in binary, so clip ends fall on a frame

struct Audio : ::testing::Test {
  // Members are destroyed in reverse order of declaration, so this has to stay above engine, whose
  // services point to it.
  AudioSystem audio;  // outlives the engine's scene
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Only", "only.json"}})};
  AudioSource* gun = nullptr;
  AudioSource* music = nullptr;
  void SetUp() override {
    // The audio system and the clip lengths are in place before the load, because Music starts
    // playing during it and that start must be recorded.
    engine.services().audio = &audio;
    audio.setClipLength("shot", 0.5f);
    audio.setClipLength("theme", 2.0f);
    engine.loadSceneFromJson("test", R"({"objects": [
      {"name": "Rifle", "children": [{"name": "Gun", "components": [{"type": "AudioSource", "clip": "shot", "volume": 0.8}]}]},
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "theme", "loop": true, "playOnAwake": true}]}]})");
    gun = engine.scene()->find("/Rifle/Gun")->getComponent<AudioSource>();
    music = engine.scene()->find("/Music")->getComponent<AudioSource>();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kStep);
  }
  // Draining empties the log, so each call returns just the events since the previous drain. Call
  // it once and keep the result.
  std::vector<std::string> log() {
    std::vector<std::string> out;
    for (const AudioEvent& e : audio.drain()) out.push_back(e.describe());
    return out;
  }
};

TEST_F(Audio, EverythingASourceDoesIsRecordedWithFrameAndPath) {
  EXPECT_EQ(log(), std::vector<std::string>{"frame 0 /Music play theme 1"});  // played on awake
  run(1);
  gun->play();
  // The one-shot's own volume scales the source's: 0.8 × 0.5 gives the 0.4 in the log.
  gun->playOneShot({"reload", 0.25f}, 0.5f);
  gun->pause();
  gun->unPause();
  gun->stop();
  gun->stop();  // nothing left to stop: not recorded
  EXPECT_EQ(log(), (std::vector<std::string>{"frame 1 /Rifle/Gun play shot 0.8", "frame 1 /Rifle/Gun oneshot reload 0.4",
                                             "frame 1 /Rifle/Gun pause shot", "frame 1 /Rifle/Gun unpause shot 0.8",
                                             "frame 1 /Rifle/Gun stop shot"}));
}

TEST_F(Audio, AClipEndsAfterItsLengthInUnscaledTimeUnlessItLoops) {
  engine.time().timeScale = 0;  // a frozen game still sounds
  gun->play();
  // The shot lasts 0.5 s, so it survives the first frame and ends on the second, although scaled
  // time stands still.
  run(1);
  EXPECT_TRUE(gun->isPlaying());
  run(1);
  EXPECT_FALSE(gun->isPlaying());
  run(9);  // 2.75 s of a 2 s loop
  EXPECT_TRUE(music->isPlaying());
  // The two frames run for the gun count for the music too: 11 × 0.25 = 2.75 s, less one 2 s
  // round, is 0.75 s.
  EXPECT_FLOAT_EQ(music->time(), 0.75f);
  gun->pitch = 2;  // twice as fast
  gun->play();
  // At pitch 2 one 0.25 s frame covers 0.5 s of the clip, its full length.
  run(1);
  EXPECT_FALSE(gun->isPlaying());
}

TEST_F(Audio, OneShotsLayOverTheClipAndStopEndsThemToo) {
  gun->mute = true;
  gun->playOneShot({"casing", 0.75f});
  // The log also holds the start of the music from loading, so the one-shot is the last entry. The
  // drain clears both.
  EXPECT_EQ(audio.drain().back().volume, 0);  // muted sources are silent, not skipped
  gun->mute = false;
  gun->playOneShot({"shell", 0.25f}, 0.5f);
  EXPECT_EQ(gun->oneShotsPlaying(), 2);
  // One frame uses up the 0.25 s shell, while the 0.75 s casing has 0.5 s left.
  run(1);
  EXPECT_EQ(gun->oneShotsPlaying(), 1);
  // The gun's own clip was never started, so a one-shot alone is enough to make the source count
  // as playing, and to make stop record an event below.
  EXPECT_TRUE(gun->isPlaying());
  gun->stop();
  EXPECT_FALSE(gun->isPlaying());
  EXPECT_EQ(audio.drain().back().what, What::kStop);
}

TEST_F(Audio, PausingTheMixFreezesEverySource) {
  run(1);
  audio.drain();
  audio.setPaused(true);
  audio.setPaused(true);  // no change, no event
  // A play during the pause is accepted and recorded at once, but its time stays at zero until the
  // mix resumes.
  gun->play();
  run(8);
  EXPECT_FLOAT_EQ(music->time(), 0.25f);
  EXPECT_FLOAT_EQ(gun->time(), 0);
  audio.setPaused(false);
  // Both sources move on by one frame from where they were held: the music from 0.25 to 0.5 s, the
  // gun from 0 to 0.25 s of its 0.5 s.
  run(1);
  EXPECT_FLOAT_EQ(music->time(), 0.5f);
  EXPECT_TRUE(gun->isPlaying());
  std::vector<What> whats;
  for (const AudioEvent& e : audio.drain()) whats.push_back(e.what);
  EXPECT_EQ(whats, (std::vector<What>{What::kPauseAll, What::kPlay, What::kUnpauseAll}));
}

TEST_F(Audio, MasterVolumeStaysInRange) {
  // Values outside 0 to 1 are moved to the nearer end. NaN needs its own handling, because
  // comparisons with it are false and a plain clamp would let it through; here it must become 0.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {1.1f, 1}, {-0.1f, 0}, {0, 0}, {1, 1}, {NAN, 0}};
  for (auto [in, expected] : cases) {
    audio.setMasterVolume(in);
    EXPECT_FLOAT_EQ(audio.masterVolume, expected) << in;
  }
}

TEST_F(Audio, AVolumeChangeWhilePlayingIsRecordedOnce) {
  audio.drain();
  // volume is a plain field, so writing it records nothing by itself. The next frame notices the
  // difference, which is why the event carries frame 1, and the two frames after it add no more.
  music->volume = 0.3f;
  run(3);
  music->stop();
  EXPECT_EQ(log(), (std::vector<std::string>{"frame 1 /Music volume theme 0.3", "frame 3 /Music stop theme"}));
}

TEST_F(Audio, SwitchingOffStopsAndSwitchingOnPlaysOnAwakeAgain) {
  audio.drain();
  music->object().setActive(false);
  EXPECT_FALSE(music->isPlaying());
  // Switching on is a new start for a source that plays on awake, so the log shows a stop followed
  // by a play.
  music->object().setActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), 0);
  std::vector<What> whats;
  for (const AudioEvent& e : audio.drain()) whats.push_back(e.what);
  EXPECT_EQ(whats, (std::vector<What>{What::kStop, What::kPlay}));
}

TEST_F(Audio, ThePlaybackQueueIsSeparateFromTheLog) {
  gun->play();
  EXPECT_EQ(audio.drain().size(), 2u);  // music on awake, gun
  // The log was drained just above, yet both events are still here: each queue is emptied by its
  // own reader. The music comes first because it started during the load.
  const auto forBackend = audio.takeForPlayback();
  ASSERT_EQ(forBackend.size(), 2u);
  EXPECT_EQ(forBackend[1].sourceId, gun->id());
  EXPECT_NE(forBackend[0].sourceId, gun->id());
  EXPECT_TRUE(forBackend[0].loop);
  EXPECT_TRUE(audio.takeForPlayback().empty());
  // The log was emptied above, so these one-shots alone overfill it by ten. The limit keeps it
  // from growing when nobody drains it.
  for (size_t i = 0; i < AudioSystem::kQueueLimit + 10; ++i) gun->playOneShot({"tick", 1});
  EXPECT_EQ(audio.events().size(), AudioSystem::kQueueLimit);  // nobody read it: the oldest went
}

TEST(AudioWithoutSystem, SourcesKeepTimeSilently) {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Only", "only.json"}})};
  // No audio system is set on this engine, so there is no place to record events or look up a
  // length. Playback must still work.
  engine.loadSceneFromJson("test", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "x"}]}]})");
  auto* s = engine.scene()->find("/S")->getComponent<AudioSource>();
  s->play();
  s->playOneShot({"y", 0.5f});
  for (int i = 0; i < 3; ++i) engine.frame(kStep);
  // Three frames make 0.75 s, by which time the 0.5 s one-shot is over, so it is the clip itself
  // that still plays. The fourth frame ends it at 1 s.
  EXPECT_TRUE(s->isPlaying());  // 1 s default length
  engine.frame(kStep);
  EXPECT_FALSE(s->isPlaying());
}

struct ClipTable : ::testing::Test {
  // The process id keeps test processes that run side by side out of each other's directory.
  std::string dir = ::testing::TempDir() + "cliptable" + std::to_string(::getpid());
  AudioSystem audio;
  void write(const std::string& json) {
    std::filesystem::create_directories(dir + "/audio");
    // Opening the stream truncates an older table, and the temporary closes at the end of the
    // statement, so the text is on file before the table is loaded.
    std::ofstream(dir + "/audio/clips.json") << json;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ClipTable, LengthsComeFromTheTableAndDefaultToOneSecond) {
  // A missing file gives the same result as a good table, so doing without one is not an error.
  EXPECT_EQ(audio.loadClipTable(dir), "");  // no file: no table
  write(R"({"shot": 0.8, "reload": 1.25})");
  EXPECT_EQ(audio.loadClipTable(dir), "");
  EXPECT_FLOAT_EQ(audio.clipLength("shot"), 0.8f);
  EXPECT_FLOAT_EQ(audio.clipLength("reload"), 1.25f);
  EXPECT_FLOAT_EQ(audio.clipLength("unlisted"), 1.0f);
}

TEST_F(ClipTable, ABrokenTableIsReportedAndTheOldOneKept) {
  write(R"({"shot": 0.8})");
  ASSERT_EQ(audio.loadClipTable(dir), "");
  // Each text is paired with a word the message must contain. For a bad length that is the clip's
  // name, so the reader can find the entry.
  const std::pair<const char*, const char*> broken[] = {
      {R"({"shot": 0.8,)", "bad JSON"},
      {R"(["shot"])", "expected"},
      {R"({"shot": "long"})", "shot"},
      {R"({"shot": -1})", "shot"},
  };
  for (auto [json, mention] : broken) {
    write(json);
    const std::string message = audio.loadClipTable(dir);
    EXPECT_NE(message.find("clips.json"), std::string::npos) << message;
    EXPECT_NE(message.find(mention), std::string::npos) << message;
    // The 0.8 from the first load must survive each failure, so a bad table may not replace or
    // clear the old one.
    EXPECT_FLOAT_EQ(audio.clipLength("shot"), 0.8f);
  }
}

TEST(AudioClips, SceneFilesNameClipsOrGiveTheirLength) {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Only", "only.json"}})};
  engine.loadSceneFromJson("test", R"({"objects": [
    {"name": "A", "components": [{"type": "AudioSource", "clip": {"name": "boom", "length": 3}}]},
    {"name": "B", "components": [{"type": "AudioSource", "clip": null}]}]})");
  // The object form carries its length with it, so the clip lasts 3 s even though this engine has
  // no clip table.
  EXPECT_EQ(engine.scene()->find("/A")->getComponent<AudioSource>()->clip, (AudioClip{"boom", 3}));
  auto* b = engine.scene()->find("/B")->getComponent<AudioSource>();
  EXPECT_TRUE(b->clip.empty());
  b->play();  // no clip: nothing happens
  EXPECT_FALSE(b->isPlaying());
  // Refused are a bare number, a length of zero and an unknown key.
  for (const char* bad : {R"(3)", R"({"name": "x", "length": 0})", R"({"name": "x", "volume": 1})"}) {
    EXPECT_THROW(engine.loadSceneFromJson("bad", std::string(R"({"objects": [{"name": "C", "components": [
                   {"type": "AudioSource", "clip": )") + bad + "}]}]}"),
                 platform::LoadError)
        << bad;
  }
}

}  // namespace
