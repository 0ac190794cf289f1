/*
 * Keeps the playback state of one source as timers and reports what happens to it as events.
 * play() and playOneShot() start timers, update() runs them down, and record() stamps each event
 * and hands it to the AudioSystem when there is one. The main clip and the one-shots share one
 * pause flag and one last reported volume, which update() compares with the current fields to
 * notice a change.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(AudioSource, "AudioSource", [](auto& t) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("pitch", &AudioSource::pitch);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("mute", &AudioSource::mute);
  t.operation("Play", &AudioSource::play);
  t.operation("Stop", &AudioSource::stop);
  t.operation("Pause", &AudioSource::pause);
  t.operation("UnPause", &AudioSource::unPause);
})

namespace {
// Starts at 1 because id 0 in an event means the whole mix.
uint32_t nextSourceId = 1;
}

AudioSource::AudioSource() : id_(nextSourceId++) {}

AudioSystem* AudioSource::system() const { return engine().services().audio; }

float AudioSource::lengthOf(const AudioClip& c) const {
  if (c.length > 0.0f) return c.length;
  const AudioSystem* s = system();
  return s ? s->clipLength(c.name) : AudioClip::kDefaultLength;
}

void AudioSource::record(AudioEvent::What what, const std::string& clipName, float eventVolume) {
  AudioSystem* s = system();
  if (!s) return;
  AudioEvent e;
  e.frame = engine().time().frameCount;
  e.sourceId = id_;
  e.source = object().path();
  e.clip = clipName;
  e.what = what;
  e.volume = eventVolume;
  e.pitch = pitch;
  e.loop = what == AudioEvent::What::kPlay && loop;
  s->record(std::move(e));
}

void AudioSource::play() {
  if (clip.empty()) return;
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  // The length is fixed here, so changing `clip` or the clip table later does not affect the sound
  // already running.
  length_ = lengthOf(clip);
  reportedVolume_ = audibleVolume();
  record(AudioEvent::What::kPlay, clip.name, reportedVolume_);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.empty()) return;
  // While the source was silent its volume went untracked; without this, the next update() would
  // report a change made in that silence.
  if (!playing_ && oneShots_.empty()) reportedVolume_ = audibleVolume();
  oneShots_.push_back({oneShot.name, lengthOf(oneShot)});
  record(AudioEvent::What::kOneShot, oneShot.name, audibleVolume(volumeScale));
}

void AudioSource::stop() {
  // Read before the state is cleared, so stopping a silent source, as onDisable() often does,
  // records nothing.
  const bool sounding = playing_ || !oneShots_.empty();
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  if (sounding) record(AudioEvent::What::kStop, clip.name, 0.0f);
}

void AudioSource::pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  record(AudioEvent::What::kPause, clip.name, 0.0f);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  record(AudioEvent::What::kUnpause, clip.name, audibleVolume());
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::reportVolumeChange() {
  const float now = audibleVolume();
  if (now == reportedVolume_) return;
  reportedVolume_ = now;
  record(AudioEvent::What::kVolume, clip.name, now);
}

void AudioSource::update() {
  // Done before the pause check, so a volume change is recorded while paused too.
  if (playing_ || !oneShots_.empty()) reportVolumeChange();
  const AudioSystem* s = system();
  if (paused_ || (s && s->paused)) return;
  // The absolute value makes a negative pitch run the clip out as well; pitch 0 holds it in place.
  const float delta = engine().time().unscaledDeltaTime * std::abs(pitch);
  if (playing_) {
    time_ += delta;
    if (time_ >= length_) {
      if (loop && length_ > 0.0f) {
        // Keeps the overshoot, so loops do not drift: 0.9 s into a 0.8 s clip continues at 0.1 s.
        time_ = std::fmod(time_, length_);
      } else {
        // A clip that runs out records no event; kStop comes only from stop().
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  std::erase_if(oneShots_, [delta](Voice& v) { return (v.remaining -= delta) <= 0.0f; });
}

}  // namespace platform
