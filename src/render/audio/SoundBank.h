// The samples behind clip names: dataDir/audio/<name>.wav when there is
// one (any format SDL reads, turned into mono float at the mixer's rate),
// otherwise ClipSynth's sound for the name. Loaded or made once and kept.
// Names that are not plain file names are never looked up on disk.
// Depends on SDL2's WAV loader, ClipSynth and SpriteLibrary's name rule.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

using Samples = std::shared_ptr<const std::vector<float>>;

class SoundBank {
 public:
  explicit SoundBank(std::string audioFolder = {}, int sampleRate = 44100)
      : folder_(std::move(audioFolder)), rate_(sampleRate) {}

  Samples get(const std::string& name);
  int sampleRate() const { return rate_; }

 private:
  Samples loadWav(const std::string& path) const;
  std::string folder_;
  int rate_;
  std::map<std::string, Samples, std::less<>> cache_;
};

}  // namespace render
