/*
 * Writes an audio event as one line of text, with the clip and volume only where they apply.
 */
#include "platform/audio/AudioEvent.h"

#include "platform/reflect/FieldCodec.h"

namespace platform {

const char* AudioEvent::name(What what) {
  switch (what) {
    case What::kPlay: return "play";
    case What::kOneShot: return "oneshot";
    case What::kStop: return "stop";
    case What::kPause: return "pause";
    case What::kUnpause: return "unpause";
    case What::kVolume: return "volume";
    case What::kPauseAll: return "pauseall";
    case What::kUnpauseAll: return "unpauseall";
  }
  return "?";
}

std::string AudioEvent::describe() const {
  // An event of the whole mix has no source and prints as "frame 7 * pauseall".
  std::string s = "frame " + std::to_string(frame) + " " + (source.empty() ? "*" : source) + " " + name(what);
  if (!clip.empty()) s += " " + clip;
  // Stop and pause events carry no meaningful volume, so none is printed.
  if (what == What::kPlay || what == What::kOneShot || what == What::kVolume || what == What::kUnpause) s += " " + text::formatFloat(volume);
  return s;
}

}  // namespace platform
