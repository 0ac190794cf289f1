// Sound without a device: clips made from names, and the mixer applying
// the audio record's events.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "render/audio/AudioOutput.h"
#include "render/audio/ClipSynth.h"
#include "render/audio/SoundMixer.h"

namespace {

using platform::AudioEvent;
using What = platform::AudioEvent::What;

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(ClipSynthTest, NamesPickSoundsAndTheSameNameGivesTheSameSamples) {
  const auto shot = render::ClipSynth::generate("SniperShot");
  const auto click = render::ClipSynth::generate("buttonClick");
  const auto music = render::ClipSynth::generate("menu_music");
  EXPECT_EQ(shot, render::ClipSynth::generate("SniperShot"));
  EXPECT_GT(shot.size(), click.size() * 5);
  EXPECT_NEAR(double(music.size()) / 44100, 8.0, 0.01);  // the music loop
  EXPECT_NE(render::ClipSynth::generate("reload"), shot);  // "reload" is not a shot
  for (const char* name : {"shot", "reload", "click", "alarm", "music", "explosion", "coin", "fail", "step", "scream", "x"}) {
    const auto s = render::ClipSynth::generate(name);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_GT(peak(s), 0.05f) << name;
    EXPECT_LE(peak(s), 1.0f) << name;
  }
}

struct SoundMixerTest : ::testing::Test {
  render::SoundBank bank;
  render::SoundMixer mixer{bank};
  static AudioEvent event(What what, uint32_t source, const char* clip = "", float volume = 1, bool loop = false) {
    AudioEvent e;
    e.what = what;
    e.sourceId = source;
    e.clip = clip;
    e.volume = volume;
    e.loop = loop;
    return e;
  }
  float mixPeak(int frames = 2048) {
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    mixer.mix(out.data(), frames);
    return peak(out);
  }
};

TEST_F(SoundMixerTest, PlayReplacesOneShotsLayerAndStopEndsBoth) {
  mixer.apply(event(What::kPlay, 1, "alarm", 1, true));
  mixer.apply(event(What::kPlay, 1, "alarm", 1, true));
  EXPECT_EQ(mixer.voiceCount(), 1u);  // the source's clip starts over, not twice
  mixer.apply(event(What::kOneShot, 1, "shot"));
  mixer.apply(event(What::kOneShot, 1, "shot"));
  EXPECT_EQ(mixer.playing("shot"), 2);
  mixer.apply(event(What::kPlay, 2, "music", 1, true));
  mixer.apply(event(What::kStop, 1));
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_EQ(mixer.playing("music"), 1);
}

TEST_F(SoundMixerTest, ClipsEndUnlessTheyLoop) {
  mixer.apply(event(What::kOneShot, 1, "click"));
  mixer.apply(event(What::kPlay, 2, "alarm", 1, true));
  for (int i = 0; i < 100; ++i) mixPeak(1024);  // over two seconds
  EXPECT_EQ(mixer.playing("click"), 0);
  EXPECT_EQ(mixer.playing("alarm"), 1);
  EXPECT_GT(mixPeak(), 0.05f);
}

TEST_F(SoundMixerTest, VolumesAndPausesShapeWhatIsHeard) {
  mixer.apply(event(What::kPlay, 1, "alarm", 0.5f, true));
  const float half = mixPeak();
  ASSERT_GT(half, 0.05f);
  mixer.setMasterVolume(0.5f);
  EXPECT_NEAR(mixPeak(), half / 2, half * 0.1f);
  mixer.apply(event(What::kVolume, 1, "", 0));
  EXPECT_EQ(mixPeak(), 0);
  mixer.apply(event(What::kVolume, 1, "", 1));
  mixer.apply(event(What::kPause, 1));
  EXPECT_EQ(mixPeak(), 0);
  mixer.apply(event(What::kUnpause, 1));
  mixer.apply(event(What::kPauseAll, 0));
  EXPECT_EQ(mixPeak(), 0);
  EXPECT_TRUE(mixer.allPaused());
  mixer.apply(event(What::kUnpauseAll, 0));
  EXPECT_GT(mixPeak(), 0.05f);
  mixer.setMasterVolume(7);  // out of range is full volume, never louder than the clip allows
  EXPECT_LE(mixPeak(), 1.0f);
}

// With the dummy driver the tests run under, or no sound at all, the
// output takes the events and the game goes on.
TEST(AudioOutputTest, TakesThePlaybackQueueWhetherOrNotADeviceOpened) {
  platform::AudioSystem audio;
  render::AudioOutput output("/nonexistent");
  EXPECT_TRUE(output.open() || !output.problem().empty());
  platform::AudioEvent shot;
  shot.what = What::kOneShot;
  shot.sourceId = 1;
  shot.clip = "shot";
  audio.record(shot);
  audio.setPaused(true);
  output.pump(&audio);
  EXPECT_TRUE(audio.takeForPlayback().empty());
  output.pump(nullptr);  // a game without the audio service
}

}  // namespace
