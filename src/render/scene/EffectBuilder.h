// Builds an Effect's look for one moment of its life out of glowing and
// see-through primitives, by kind:
//   "muzzle"     a bright flash and cone along forward, gone in the first fifth
//   "blood"      dark red drops spraying out and falling
//   "impact"     a puff of dust and a few sparks
//   "explosion"  a fireball swelling and fading into rising smoke
//   "smoke"      grey puffs rising and spreading
//   "trail"      a thin thread spiralling behind the object, along -forward,
//                `size` metres long, round a faint core
// Unknown kinds draw a small glowing ball. `detail` (0..1, from the quality
// level) is the share of particles drawn; every effect keeps at least one.
// Particle directions come from the object's path, so the same scene gives
// the same picture on every run. CPU only; depends on SceneDrawList and the
// Effect component.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "render/scene/SceneDrawList.h"

namespace platform {
class Effect;
}

namespace render {

struct EffectState {
  std::string_view kind;
  platform::Vec4 color{1, 1, 1, 1};
  float size = 1;
  float progress = 0;  // 0..1 of the lifetime
  float age = 0;       // seconds
  uint32_t seed = 1;
};

class EffectBuilder {
 public:
  // See-through parts go to `out`; each has unlit set where it glows.
  static void build(const platform::Mat4& placement, const EffectState& state, float detail, std::vector<DrawItem>& out);
  static void build(const platform::Effect& effect, float detail, std::vector<DrawItem>& out);
  static uint32_t seedFor(std::string_view text);
};

}  // namespace render
