/*
 * Reads a sound from scene JSON or from text; length 0 in the result leaves the duration to be
 * looked up later.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.h"

namespace platform {

void FieldCodec<AudioClip>::load(AudioClip& v, const nlohmann::json& j, const LoadContext& c) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (j.is_string()) {
    v = {j.get<std::string>(), 0.0f};
    return;
  }
  if (!j.is_object()) c.fail("expected a sound name");
  // A key the object leaves out keeps its default, so {"length": 0.8} alone gives a clip that
  // still counts as empty.
  AudioClip clip;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string()) c.fail("name: expected a sound name");
      clip.name = value.get<std::string>();
    } else if (key == "length") {
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0)
        c.fail("length: expected a number of seconds above 0");
      clip.length = value.get<float>();
    } else {
      c.fail("unknown key \"" + key + "\"");
    }
  }
  v = std::move(clip);
}

void FieldCodec<AudioClip>::parse(AudioClip& v, std::string_view s, const LoadContext&) {
  // show() writes an empty clip as null, so that word reads back as one.
  v = s == "null" ? AudioClip{} : AudioClip{std::string(s), 0.0f};
}

}  // namespace platform
