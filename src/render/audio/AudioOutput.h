// The sound device: opens SDL audio (stereo float, 44.1 kHz) and plays the
// SoundMixer from its callback. Each frame pump() moves the AudioSystem's
// playback events and master volume into the mixer. Without a sound device
// (or with SDL_AUDIODRIVER=dummy) the game goes on in silence: the events
// are still taken, so nothing piles up, and problem() says why.
// Depends on SDL2 audio, SoundMixer and platform::AudioSystem.
#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>

#include "render/audio/SoundBank.h"
#include "render/audio/SoundMixer.h"

namespace platform {
class AudioSystem;
}

namespace render {

class AudioOutput {
 public:
  explicit AudioOutput(const std::string& dataDir);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void pump(platform::AudioSystem* audio);
  bool open() const { return device_ != 0; }
  const std::string& problem() const { return problem_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  SoundBank bank_;
  SoundMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::string problem_;
};

}  // namespace render
