// A sound source on a scene object. play() plays `clip` (from the start,
// replacing what it played); playOneShot() lays a clip over whatever plays,
// with its own volume scale; stop() ends both. Time runs in update() in
// unscaled time times the pitch, and stands still while the source is
// paused or the AudioSystem pauses everything; a clip ends after its
// length unless `loop`. Every play, one-shot, stop, pause and change of
// volume (or mute) while playing is recorded in the AudioSystem, when there
// is one. Switching the object off stops the source; switching it on plays
// `clip` again when playOnAwake.
// Depends on the scene core and the AudioSystem only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEvent.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
  SNIPER_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  AudioSource();

  void play();
  void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
  void stop();
  void pause();
  void unPause();
  // The clip or a one-shot is sounding (paused counts as not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into `clip`.
  float time() const { return time_; }
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
  uint32_t id() const { return id_; }

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  struct Voice {
    std::string clip;
    float remaining;  // seconds of clip left
  };
  AudioSystem* system() const;
  float lengthOf(const AudioClip& c) const;
  float audibleVolume(float scale = 1.0f) const { return mute ? 0.0f : volume * scale; }
  void record(AudioEvent::What what, const std::string& clipName, float eventVolume);
  void reportVolumeChange();

  uint32_t id_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float length_ = 0.0f;
  std::vector<Voice> oneShots_;
  float reportedVolume_ = 0.0f;
};

}  // namespace platform
