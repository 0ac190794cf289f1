// One clip an animation player can play: its name, length in seconds and
// whether it loops. Scene files write {"name": "walk", "length": 1.0,
// "loop": true}; length defaults to 1 s and loop to false. The console form
// is "walk:1:loop" (or "walk:0.6" for a clip that plays once).
// Depends on the field codecs only.
#pragma once

#include <string>

#include "platform/reflect/FieldCodecFwd.h"

namespace platform {

struct AnimationClipInfo {
  std::string name;
  float length = 1.0f;
  bool loop = false;
};

template <>
struct FieldCodec<AnimationClipInfo> {
  static constexpr const char* kind = "clip";
  static void load(AnimationClipInfo& v, const nlohmann::json& j, const LoadContext& c);
  static std::string show(const AnimationClipInfo& v);
  static void parse(AnimationClipInfo& v, std::string_view s, const LoadContext& c);
  static Referent referent(const AnimationClipInfo&, int) { return {}; }
};

}  // namespace platform
