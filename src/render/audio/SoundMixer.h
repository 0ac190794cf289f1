// Mixes the game's sounds: applies the AudioSystem's events (a source's
// clip played, replaced or stopped, one-shots laid over it, pauses,
// volume changes, the pause of everything) to a set of voices and mixes
// them into stereo float samples under the master volume. No device here,
// so it can be tested; AudioOutput feeds a device from it. Not thread-safe
// by itself: the caller keeps the device's callback out while applying.
// Depends on SoundBank and platform::AudioEvent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioEvent.h"
#include "render/audio/SoundBank.h"

namespace render {

class SoundMixer {
 public:
  static constexpr size_t kMaxVoices = 64;

  explicit SoundMixer(SoundBank& bank) : bank_(bank) {}

  void apply(const platform::AudioEvent& event);
  void setMasterVolume(float volume) { master_ = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
  void setAllPaused(bool paused) { allPaused_ = paused; }
  // Adds into `stereo` (frames * 2 floats, left and right interleaved), clamped to -1..1.
  void mix(float* stereo, int frames);

  size_t voiceCount() const { return voices_.size(); }
  bool allPaused() const { return allPaused_; }
  // How many voices play this clip, for tests.
  int playing(const std::string& clip) const;

 private:
  struct Voice {
    uint32_t source = 0;
    std::string clip;
    Samples samples;
    double position = 0;  // in samples, fractional when the pitch is not 1
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
  };
  void start(const platform::AudioEvent& e, bool oneShot);

  SoundBank& bank_;
  std::vector<Voice> voices_;
  float master_ = 1;
  bool allPaused_ = false;
};

}  // namespace render
