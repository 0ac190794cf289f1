/*
 * Reads a clip from a scene file's JSON or from the console's short text, and writes that text
 * back. Both readers fill a local clip that starts with the default values, and assign it to the
 * destination as the last step, after the checks. They share the length check, so both forms
 * accept the same range.
 */
#include "platform/anim/AnimationClipInfo.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.h"

namespace platform {

namespace {
void checkLength(float length, const LoadContext& c) {
  // NaN needs the isfinite test, because comparing it with 0 is false and would let it through.
  if (!std::isfinite(length) || length < 0) c.fail("length: expected a number of seconds, 0 or more");
}
}  // namespace

void FieldCodec<AnimationClipInfo>::load(AnimationClipInfo& v, const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_object()) c.fail("expected {\"name\", \"length\", \"loop\"}");
  AnimationClipInfo clip;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string() || value.get<std::string>().empty()) c.fail("name: expected a clip name");
      clip.name = value.get<std::string>();
    } else if (key == "length") {
      if (!value.is_number()) c.fail("length: expected a number");
      clip.length = value.get<float>();
      checkLength(clip.length, c);
    } else if (key == "loop") {
      if (!value.is_boolean()) c.fail("loop: expected true or false");
      clip.loop = value.get<bool>();
    } else {
      c.fail("unknown key \"" + key + "\"");
    }
  }
  // An empty name is refused in the loop, so this catches an object with no "name" key at all.
  if (clip.name.empty()) c.fail("name: missing");
  v = std::move(clip);
}

std::string FieldCodec<AnimationClipInfo>::show(const AnimationClipInfo& v) {
  return v.name + ":" + text::formatFloat(v.length) + (v.loop ? ":loop" : "");
}

void FieldCodec<AnimationClipInfo>::parse(AnimationClipInfo& v, std::string_view s, const LoadContext& c) {
  AnimationClipInfo clip;
  const size_t first = s.find(':');
  // With no colon, first is npos and substr takes the whole text, so "walk" alone keeps the
  // default length and does not loop.
  clip.name = std::string(s.substr(0, first));
  if (clip.name.empty()) c.fail("expected name:length[:loop], got \"" + std::string(s) + "\"");
  if (first != std::string_view::npos) {
    std::string_view rest = s.substr(first + 1);
    const size_t second = rest.find(':');
    double length = 0;
    if (!text::parseFloat(rest.substr(0, second), length)) c.fail("length: expected a number");
    clip.length = static_cast<float>(length);
    // Checked after the narrowing to float: 1e39 fits a double but becomes infinite as a float.
    checkLength(clip.length, c);
    if (second != std::string_view::npos) {
      if (rest.substr(second + 1) != "loop") c.fail("expected \"loop\" after the length");
      clip.loop = true;
    }
  }
  v = std::move(clip);
}

}  // namespace platform
