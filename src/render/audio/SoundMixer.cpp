/*
 * Keeps a list of playing voices, oldest first, and adds them into a stereo buffer. apply()
 * changes the list from events, and mix() advances each active voice and drops the finished ones.
 * Both work on the same unguarded list, so they must not overlap. Voices step through samples
 * without regard to rate, so the bank and the output must share one.
 */
#include "render/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace render {

using What = platform::AudioEvent::What;

void SoundMixer::start(const platform::AudioEvent& e, bool oneShot) {
  if (e.clip.empty()) return;
  if (!oneShot)  // a source plays one clip; playing again starts it over
    std::erase_if(voices_, [&](const Voice& v) { return v.source == e.sourceId && !v.oneShot; });
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
  Voice v;
  v.source = e.sourceId;
  v.clip = e.clip;
  v.samples = bank_.get(e.clip);
  v.volume = e.volume;
  // A pitch of zero would never move the position on and a negative one would run it below index
  // 0, so both become 1.
  v.pitch = e.pitch > 0 ? e.pitch : 1;
  v.loop = e.loop && !oneShot;
  v.oneShot = oneShot;
  voices_.push_back(std::move(v));
}

void SoundMixer::apply(const platform::AudioEvent& e) {
  switch (e.what) {
    case What::kPlay:
      start(e, false);
      break;
    case What::kOneShot:
      start(e, true);
      break;
    case What::kStop:
      // Stopping a source also ends its one-shots, whereas kVolume below leaves them alone.
      std::erase_if(voices_, [&](const Voice& v) { return v.source == e.sourceId; });
      break;
    case What::kPause:
    case What::kUnpause:
      for (Voice& v : voices_)
        if (v.source == e.sourceId) v.paused = e.what == What::kPause;
      break;
    case What::kVolume:
      for (Voice& v : voices_)
        if (v.source == e.sourceId && !v.oneShot) v.volume = e.volume;
      break;
    case What::kPauseAll:
      allPaused_ = true;
      break;
    case What::kUnpauseAll:
      allPaused_ = false;
      break;
  }
}

void SoundMixer::mix(float* stereo, int frames) {
  // Returning early leaves the buffer as it was and the positions unmoved, so sounds resume where
  // they paused.
  if (allPaused_ || frames <= 0) return;
  for (Voice& v : voices_) {
    if (v.paused || !v.samples || v.samples->empty()) continue;
    const std::vector<float>& s = *v.samples;
    const float gain = v.volume * master_;
    const double length = double(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop) break;
        // Wrapping keeps the fraction: position 100.5 in a clip of 100 samples goes on at 0.5.
        v.position = std::fmod(v.position, length);
      }
      // The index is cut down to a whole sample, without blending: pitch 1.5 reads samples 0, 1,
      // 3, 4.
      const float sample = s[size_t(v.position)] * gain;
      stereo[2 * i] += sample;
      stereo[2 * i + 1] += sample;
      v.position += v.pitch;
    }
  }
  // Erasing waits until the loop over voices_ is done, as it would invalidate the iteration.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.samples && v.position >= double(v.samples->size()); });
  // Clamping comes after the voices are summed, so a loud moment can still be lowered by a voice
  // of opposite sign.
  for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

int SoundMixer::playing(const std::string& clip) const {
  return int(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip; }));
}

}  // namespace render
