// One thing that happened to the sound: a source started, stopped, paused
// or changed its volume, or the whole mix was paused. Tests and the
// console's "log audio" read these; the window's sound backend plays them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct AudioEvent {
  enum class What { kPlay, kOneShot, kStop, kPause, kUnpause, kVolume, kPauseAll, kUnpauseAll };

  uint64_t frame = 0;
  uint32_t sourceId = 0;  // which AudioSource; 0 for the whole mix
  std::string source;     // the source's object path; empty for the whole mix
  std::string clip;
  What what = What::kPlay;
  // The source's volume (times the one-shot's scale; 0 when muted). The
  // master volume is not in it: the backend applies that on top.
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;

  static const char* name(What what);
  // "frame 12 /Rifle/Gun oneshot shot 0.8".
  std::string describe() const;
};

}  // namespace platform
