/*
 * Converts floats to text and back by one of two routes picked at compile time: to_chars and
 * from_chars where the library announces them, otherwise printf and strtof. The second pair is
 * compiled either way and follows the same strict parsing rules.
 */
#include "platform/math/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {

#if defined(__cpp_lib_to_chars)

std::string FloatText::shortest(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::optional<float> FloatText::parse(std::string_view text) {
  float v = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text: "1.5x" stops at the x and gives nothing.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

#else

std::string FloatText::shortest(float v) { return shortestByPrintf(v); }
std::optional<float> FloatText::parse(std::string_view text) { return parseByStrtof(text); }

#endif

std::string FloatText::shortestByPrintf(float v) {
  char buf[48];
  // Nine significant digits identify any float; 0.1f already matches at one, 16777216 only at
  // eight.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    // NaN differs from itself, so one pass is enough for it; comparing bits keeps -0 apart from 0.
    if (v != v || bits(std::strtof(buf, nullptr)) == bits(v)) break;
  }
  return buf;
}

std::optional<float> FloatText::parseByStrtof(std::string_view text) {
  // As from_chars: no blanks, no plus sign, no hexadecimal form.
  if (text.empty() || text.front() == '+' || text.size() > 64) return std::nullopt;
  const std::string whole(text);
  if (whole.find_first_of("xX \t\n\v\f\r") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(whole.c_str(), &end);
  if (end != whole.c_str() + whole.size()) return std::nullopt;
  return v;
}

uint32_t FloatText::bits(float v) {
  uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace platform
