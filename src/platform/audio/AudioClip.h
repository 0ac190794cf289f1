// A sound by name. Scene files write just the name ("shot"); how long it
// lasts comes from the clip table the AudioSystem loads (1 s when the table
// does not list it), unless the clip carries its own length (code, tests,
// or {"name": "shot", "length": 0.8} in a scene file). An empty name is no
// clip. Depends on the field codecs only.
#pragma once

#include <string>

#include "platform/reflect/FieldCodecFwd.h"

namespace platform {

struct AudioClip {
  static constexpr float kDefaultLength = 1.0f;

  std::string name;
  float length = 0.0f;  // 0: ask the clip table

  bool empty() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldCodec<AudioClip> {
  static constexpr const char* kind = "sound";
  static void load(AudioClip& v, const nlohmann::json& j, const LoadContext& c);
  static std::string show(const AudioClip& v) { return v.empty() ? "null" : v.name; }
  static void parse(AudioClip& v, std::string_view s, const LoadContext& c);
  static Referent referent(const AudioClip&, int) { return {}; }
};

}  // namespace platform
