/*
 * Reads JSON values for the field codecs. Each reader checks the JSON type first and refuses a
 * wrong one through the context's fail, so the field codecs report errors in one style. The code
 * after a fail counts on it not returning.
 */
#include "platform/reflect/FieldCodec.h"

#include <nlohmann/json.hpp>

namespace platform::fieldjson {

void load(bool& v, const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_boolean()) c.fail("expected true or false");
  v = j.get<bool>();
}

long long integer(const nlohmann::json& j, const LoadContext& c) {
  // A number written with a fraction or exponent, even 3.0, is not an integer to the JSON library
  // and is refused.
  if (!j.is_number_integer()) c.fail("expected an integer");
  return j.get<long long>();
}

void load(float& v, const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_number()) c.fail("expected a number");
  v = j.get<float>();
}

void load(double& v, const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_number()) c.fail("expected a number");
  v = j.get<double>();
}

void load(std::string& v, const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_string()) c.fail("expected a text");
  v = j.get<std::string>();
}

void loadFloats(float* v, int n, const nlohmann::json& j, const LoadContext& c) {
  const std::string expected = "expected a list of " + std::to_string(n) + " numbers";
  // The length must match exactly, so a list of two is refused for a Vec3 instead of being padded.
  if (!j.is_array() || j.size() != static_cast<size_t>(n)) c.fail(expected);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    if (!j[i].is_number()) c.fail(expected);
    v[i] = j[i].get<float>();
  }
}

bool reference(std::string& out, const nlohmann::json& j, const LoadContext& c, const char* what) {
  // Null is a valid "no reference" and leaves out untouched.
  if (j.is_null()) return false;
  if (!j.is_string()) c.fail(std::string("expected ") + what);
  out = j.get<std::string>();
  return true;
}

size_t listSize(const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_array()) c.fail("expected a list");
  return j.size();
}

const nlohmann::json& listItem(const nlohmann::json& j, size_t i) { return j[i]; }

}  // namespace platform::fieldjson
