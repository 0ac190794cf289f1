/*
 * Resolves a clip name to mono float samples and caches the result. get() tries a WAV file first
 * and falls back to synthesis when the name is refused, the file is absent or loadWav() fails. The
 * fallback is cached too, so a file added later is not noticed.
 */
#include "render/audio/SoundBank.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "render/audio/ClipSynth.h"
#include "render/ui/SpriteLibrary.h"

namespace render {

Samples SoundBank::loadWav(const std::string& path) const {
  SDL_AudioSpec desc{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &desc, &buffer, &length)) return nullptr;
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, desc.format, desc.channels, desc.freq, AUDIO_F32SYS, 1, rate_) < 0) {
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place and the data may grow: 1000 bytes of 16-bit mono become 2000 bytes of
  // float at the same rate. len_mult gives the room needed.
  std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
  // Without a conversion len_cvt is not filled in, so the loaded length counts.
  const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
  auto samples = std::make_shared<std::vector<float>>(bytes / sizeof(float));
  std::memcpy(samples->data(), work.data(), samples->size() * sizeof(float));
  return samples;
}

Samples SoundBank::get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Samples samples;
  if (!folder_.empty() && SpriteLibrary::validName(name)) {
    const std::filesystem::path file = std::filesystem::path(folder_) / (name + ".wav");
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) samples = loadWav(file.string());
  }
  if (!samples) samples = std::make_shared<const std::vector<float>>(ClipSynth::generate(name, rate_));
  return cache_.emplace(name, samples).first->second;
}

}  // namespace render
