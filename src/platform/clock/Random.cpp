#include "platform/clock/Random.h"

namespace platform {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws at or above the last whole multiple of span are redrawn, so no
  // value is favoured.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw = next();
  while (draw >= limit) draw = next();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  const float t = value();
  const float r = minInclusive + (maxInclusive - minInclusive) * t;
  // Rounding may step just past an end; keep the promise of the interval.
  if (minInclusive > maxInclusive) return r;
  if (r < minInclusive) return minInclusive;
  return r > maxInclusive ? maxInclusive : r;
}

float Random::value() { return static_cast<float>(static_cast<double>(next()) / 4294967295.0); }

}  // namespace platform
