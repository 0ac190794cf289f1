// Makes the game's sounds when there is no recording: short mono clips
// generated from a clip's name, by the words it contains (case does not
// matter):
//   "shot", "shoot", "fire", "gun"        a gunshot: crack and thump
//   "reload", "bolt", "cock"              two mechanical clicks with a slide
//   "click", "button", "zoom", "tap"      a short tick
//   "alarm", "siren"                      a two-tone siren
//   "music", "theme", "bgm", "loop"       an eight-second music loop
//   "explo", "blast", "bomb"              a long rumbling blast
//   "coin", "cash", "gold", "reward", "win", "complete", "bonus"  a rising chime
//   "fail", "lose", "over"                a falling tone
//   "step", "foot"                        a soft thud
//   "scream", "hurt", "hit", "die"        a short falling cry
//   anything else                         a soft beep
// The same name always gives the same samples. Depends on nothing.
#pragma once

#include <string_view>
#include <vector>

namespace render {

class ClipSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static std::vector<float> generate(std::string_view name, int sampleRate = kSampleRate);
};

}  // namespace render
