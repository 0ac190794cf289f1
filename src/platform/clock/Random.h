// The game's random numbers: one seedable generator, so a seeded run draws
// the same numbers on every machine. The mapping from raw 32-bit draws to
// ranges is done here rather than by the standard distributions, whose
// results differ between library versions. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 1;

  Random() : engine_(kDefaultSeed) {}
  explicit Random(uint32_t seed) : engine_(seed) {}

  void seed(uint32_t s) { engine_.seed(s); }

  // A whole number in [minInclusive, maxExclusive), every value equally
  // likely; minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A number in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // A number in [0, 1], both ends included.
  float value();
  // The raw next draw.
  uint32_t next() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace platform
