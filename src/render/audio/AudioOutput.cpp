/*
 * Connects the game's audio events to an SDL device. SDL calls callback() on its own thread to
 * pull samples from the mixer, while pump() feeds the mixer from the game's side under the device
 * lock. The mixer reads from the bank, whose sample rate also sets the device's, so clips play at
 * their true pitch.
 */
#include "render/audio/AudioOutput.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "render/window/QuietStderr.h"

namespace render {

namespace {
std::string audioFolder(const std::string& dataDir) {
  return dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / "audio").string();
}
}  // namespace

AudioOutput::AudioOutput(const std::string& dataDir) : bank_(audioFolder(dataDir)), mixer_(bank_) {
  // Without a sound card ALSA prints a page of errors of its own; the
  // player gets problem() instead.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = std::string("no sound: ") + SDL_GetError();
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = bank_.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  // Allowing no changes makes SDL convert for the hardware, so the callback gets the stereo float
  // format asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    problem_ = std::string("no sound device: ") + SDL_GetError();
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  // Closing the device ends the callbacks before the mixer and bank are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
  // The mixer adds to what is there, so the buffer must start as silence. A frame is 8 bytes: 8192
  // bytes make 1024 frames.
  std::memset(stream, 0, size_t(bytes));
  static_cast<AudioOutput*>(self)->mixer_.mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void AudioOutput::pump(platform::AudioSystem* audio) {
  if (!audio) return;
  const auto events = audio->takeForPlayback();
  if (device_) SDL_LockAudioDevice(device_);
  mixer_.setMasterVolume(audio->masterVolume);
  for (const platform::AudioEvent& e : events) mixer_.apply(e);
  // Set after the events, so the system's current pause state overrides any pause-all event in the
  // batch.
  mixer_.setAllPaused(audio->paused);
  if (device_) SDL_UnlockAudioDevice(device_);
}

}  // namespace render
